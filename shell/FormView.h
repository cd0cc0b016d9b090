// The controls of the settings dialog as the dialog logic sees them: check states, edit
// texts and list selections. The Win32 window implements these views; tests use their own.
#pragma once

#include <string>
#include <vector>

namespace kelvo {

// One settings row (a TFrame2): CH1 draw, Edit1 distance, CH2 drawing mm, CB1 colour list,
// CB2 line-type list, CB3 width combo box.
class TFrame2View {
  public:
    virtual ~TFrame2View() = default;
    virtual bool CH1Checked() const = 0;
    virtual void SetCH1Checked(bool on) = 0;
    virtual std::u16string Edit1Text() const = 0;
    virtual void SetEdit1Text(const std::u16string& s) = 0;
    virtual bool CH2Checked() const = 0;
    virtual void SetCH2Checked(bool on) = 0;
    virtual void SetCB1Items(const std::vector<std::u16string>& items) = 0;
    virtual int CB1Index() const = 0;    // -1 when nothing is selected
    virtual void SetCB1Index(int i) = 0; // an index outside the list selects nothing
    virtual void SetCB2Items(const std::vector<std::u16string>& items) = 0;
    virtual int CB2Index() const = 0;
    virtual void SetCB2Index(int i) = 0;
    virtual void SetCB3Items(const std::vector<std::u16string>& items) = 0;
    virtual std::u16string CB3Text() const = 0;
    virtual void SetCB3Text(const std::u16string& s) = 0;
    // Gives the keyboard to the distance box (the width box) with its whole text selected.
    virtual void SelectEdit1() = 0;
    virtual void SelectCB3() = 0;
};

// The main form.
class TForm1View {
  public:
    virtual ~TForm1View() = default;
    virtual void SetPosition(int left, int top) = 0;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual void SetLabelMText(const std::u16string& s) = 0;
    virtual void Minimise() = 0;
    virtual void Close() = 0;
    // The row frame with the given name ("Frame21" .. "Frame210"), or null.
    virtual TFrame2View* FindFrame(const std::u16string& name) = 0;
    virtual int TabIndex() const = 0;
    virtual void SetTabIndex(int i) = 0;
    virtual std::u16string EditCText() const = 0;
    virtual void SetEditCText(const std::u16string& s) = 0;
    // The shown tab's end caps: CHT on or off, EditT the projection as text.
    virtual bool CHTChecked() const = 0;
    virtual void SetCHTChecked(bool on) = 0;
    virtual std::u16string EditTText() const = 0;
    virtual void SetEditTText(const std::u16string& s) = 0;
    // Gives the keyboard to the projection box with its whole text selected.
    virtual void SelectEditT() = 0;
    // The line beside the buttons that names the launchers' tab.
    virtual void SetLabelLText(const std::u16string& s) = 0;
    // A message box over the form, waiting until the user closes it.
    virtual void ShowError(const std::u16string& text) = 0;
};

} // namespace kelvo
