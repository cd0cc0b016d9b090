// The controls of the settings dialog as the dialog logic sees them: check states, edit
// texts and list selections. The Win32 window implements these views; tests use their own.
#pragma once

#include <string>
#include <vector>

namespace kelvo {

// One settings row (a TFrame2): whether it draws, its distance, whether the distance is in
// drawing-size mm, and its colour, line type and width.
class TFrame2View {
  public:
    virtual ~TFrame2View() = default;
    virtual bool DrawChecked() const = 0;
    virtual void SetDrawChecked(bool on) = 0;
    virtual std::u16string DistanceText() const = 0;
    virtual void SetDistanceText(const std::u16string& s) = 0;
    virtual bool DrawingSizeChecked() const = 0;
    virtual void SetDrawingSizeChecked(bool on) = 0;
    virtual void SetColourItems(const std::vector<std::u16string>& items) = 0;
    virtual int ColourIndex() const = 0;    // -1 when nothing is selected
    virtual void SetColourIndex(int i) = 0; // an index outside the list selects nothing
    virtual void SetLineTypeItems(const std::vector<std::u16string>& items) = 0;
    virtual int LineTypeIndex() const = 0;
    virtual void SetLineTypeIndex(int i) = 0;
    virtual void SetWidthItems(const std::vector<std::u16string>& items) = 0;
    virtual std::u16string WidthText() const = 0;
    virtual void SetWidthText(const std::u16string& s) = 0;
    // Gives the keyboard to the distance box (the width box) with its whole text selected.
    virtual void SelectDistance() = 0;
    virtual void SelectWidth() = 0;
};

// The main form.
class TForm1View {
  public:
    virtual ~TForm1View() = default;
    virtual void SetPosition(int left, int top) = 0;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    // The status line at the bottom of the form.
    virtual void SetStatusText(const std::u16string& s) = 0;
    virtual void Minimise() = 0;
    virtual void Close() = 0;
    // Row r (1..10) of the shown tab, or null when the form has no such row.
    virtual TFrame2View* Row(int r) = 0;
    // The shown tab, from 0.
    virtual int TabIndex() const = 0;
    virtual void SetTabIndex(int i) = 0;
    // The shown tab's comment.
    virtual std::u16string CommentText() const = 0;
    virtual void SetCommentText(const std::u16string& s) = 0;
    // The shown tab's end caps: on or off, and their projection as text.
    virtual bool EndCapsChecked() const = 0;
    virtual void SetEndCapsChecked(bool on) = 0;
    virtual std::u16string ProjectionText() const = 0;
    virtual void SetProjectionText(const std::u16string& s) = 0;
    // Gives the keyboard to the projection box with its whole text selected.
    virtual void SelectProjection() = 0;
    // The line beside the buttons that names the launchers' tab.
    virtual void SetLauncherTabText(const std::u16string& s) = 0;
    // A message box over the form, waiting until the user closes it.
    virtual void ShowError(const std::u16string& text) = 0;
};

} // namespace kelvo
