#include "shell/win32/DialogWindow.h"

#include <commctrl.h>
#include <imm.h>
#include <windowsx.h>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "shell/DialogTexts.h"
#include "shell/FormLayout.h"
#include "shell/Unit1.h"

namespace kelvo {

namespace {

constexpr wchar_t kFormClass[] = L"KelvoMainForm";
constexpr wchar_t kPanelClass[] = L"KelvoPanel";
constexpr wchar_t kRowFrameClass[] = L"KelvoRowFrame";
constexpr wchar_t kSketchClass[] = L"KelvoSketch";
constexpr int kFirstControlId = 100;
constexpr int kDropDownItems = 8; // items a dropped-down list shows before it scrolls
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kSketchTextGap = 4; // pixels between the sketch's texts and the box's edges
constexpr int kTipWidth = 400;    // pixels; a tip's line break shows within it
constexpr COLORREF kNoteColour = RGB(200, 0, 0); // the sketch's note on rows left out

std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

std::u16string WindowText(HWND h) {
    std::wstring s(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
    const int n = GetWindowTextW(h, s.data(), static_cast<int>(s.size()));
    return std::u16string(s.begin(), s.begin() + (n > 0 ? n : 0));
}

void SetText(HWND h, const std::u16string& s) { SetWindowTextW(h, Wide(s).c_str()); }

void FillList(HWND combo, const std::vector<std::u16string>& items) {
    ComboBox_ResetContent(combo);
    for (const std::u16string& item : items) ComboBox_AddString(combo, Wide(item).c_str());
}

// Selects item i, or nothing when i lies outside the list.
void SelectIndex(HWND combo, int i) {
    ComboBox_SetCurSel(combo, i >= 0 && i < ComboBox_GetCount(combo) ? i : -1);
}

// One settings row: the six controls of a row frame.
class RowView final : public TFrame2View {
  public:
    void Attach(const std::u16string& name, HWND h) {
        if (name == u"CH1") ch1_ = h;
        if (name == u"Edit1") edit1_ = h;
        if (name == u"CH2") ch2_ = h;
        if (name == u"CB1") cb1_ = h;
        if (name == u"CB2") cb2_ = h;
        if (name == u"CB3") cb3_ = h;
    }

    bool DrawChecked() const override { return Button_GetCheck(ch1_) == BST_CHECKED; }
    void SetDrawChecked(bool on) override { Button_SetCheck(ch1_, on ? BST_CHECKED : 0); }
    std::u16string DistanceText() const override { return WindowText(edit1_); }
    void SetDistanceText(const std::u16string& s) override { SetText(edit1_, s); }
    bool DrawingSizeChecked() const override { return Button_GetCheck(ch2_) == BST_CHECKED; }
    void SetDrawingSizeChecked(bool on) override { Button_SetCheck(ch2_, on ? BST_CHECKED : 0); }
    void SetColourItems(const std::vector<std::u16string>& items) override {
        FillList(cb1_, items);
    }
    int ColourIndex() const override { return ComboBox_GetCurSel(cb1_); }
    void SetColourIndex(int i) override { SelectIndex(cb1_, i); }
    void SetLineTypeItems(const std::vector<std::u16string>& items) override {
        FillList(cb2_, items);
    }
    int LineTypeIndex() const override { return ComboBox_GetCurSel(cb2_); }
    void SetLineTypeIndex(int i) override { SelectIndex(cb2_, i); }
    void SetWidthItems(const std::vector<std::u16string>& items) override { FillList(cb3_, items); }
    std::u16string WidthText() const override { return WindowText(cb3_); }
    void SetWidthText(const std::u16string& s) override { SetText(cb3_, s); }
    void SelectDistance() override {
        SetFocus(edit1_);
        Edit_SetSel(edit1_, 0, -1);
    }
    void SelectWidth() override {
        SetFocus(cb3_);
        ComboBox_SetEditSel(cb3_, 0, -1);
    }

  private:
    HWND ch1_ = nullptr, edit1_ = nullptr, ch2_ = nullptr;
    HWND cb1_ = nullptr, cb2_ = nullptr, cb3_ = nullptr;
};

// The main form: owns the window, its resources and the form object it shows.
class FormWindow final : public TForm1View {
  public:
    FormWindow(HINSTANCE instance, const std::u16string& exePath,
               const std::vector<std::u16string>& args);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    bool Create();
    int Run();

    // The view of the dialog logic.
    void SetPosition(int left, int top) override {
        SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    int Left() const override { return WindowRect().left; }
    int Top() const override { return WindowRect().top; }
    void SetStatusText(const std::u16string& s) override { SetText(labelM_, s); }
    void Minimise() override { ShowWindow(hwnd_, SW_MINIMIZE); }
    void Close() override { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }
    TFrame2View* Row(int r) override {
        return r >= 1 && r <= static_cast<int>(rows_.size())
                   ? rows_[static_cast<std::size_t>(r - 1)].get()
                   : nullptr;
    }
    int TabIndex() const override { return TabCtrl_GetCurSel(tab_); }
    void SetTabIndex(int i) override { TabCtrl_SetCurSel(tab_, i); }
    std::u16string CommentText() const override { return WindowText(editC_); }
    void SetCommentText(const std::u16string& s) override { SetText(editC_, s); }
    bool EndCapsChecked() const override { return Button_GetCheck(chT_) == BST_CHECKED; }
    void SetEndCapsChecked(bool on) override { Button_SetCheck(chT_, on ? BST_CHECKED : 0); }
    std::u16string ProjectionText() const override { return WindowText(editT_); }
    void SetProjectionText(const std::u16string& s) override { SetText(editT_, s); }
    void SelectProjection() override {
        SetFocus(editT_);
        Edit_SetSel(editT_, 0, -1);
    }
    void SetLauncherTabText(const std::u16string& s) override { SetText(labelL_, s); }
    void ShowError(const std::u16string& text) override {
        MessageBoxW(hwnd_, Wide(text).c_str(), Wide(kAppTitle).c_str(), MB_OK | MB_ICONERROR);
    }

    // Message handlers.
    void OnCommand(int id, UINT code);
    LRESULT OnNotify(const NMHDR& hdr);
    HBRUSH ControlBrush(HDC dc, HWND control) const;
    void OnActivate(UINT state, BOOL minimised);
    void OnClose();
    void OnDrawItem(const DRAWITEMSTRUCT& item) const;
    void PaintSketch(HWND sketch, HDC dc) const;
    // Each tab's tip covers the tab's caption where the strip shows it now.
    void PlaceTabTips() const;

  private:
    RECT WindowRect() const {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        return r;
    }
    bool RegisterClasses() const;
    HWND Build(const ControlSpec& c, HWND parent, int id);
    void BuildRow(RowView& row, HWND frame);
    void FitLabel(HWND label, const ControlSpec& c) const;
    void FitComboBox(HWND combo, const ControlSpec& c) const;
    void FillTabs(HWND tab) const;
    void ImeOff(HWND control) const;
    bool HandleTabSwitchKey(const MSG& msg);
    void SwitchTabByUser(int index);
    void ShowEdits() const;
    TTTOOLINFOW TabTool(int index) const;
    void AddTabTips();

    HINSTANCE instance_;
    TForm1 form_;
    HWND hwnd_ = nullptr;
    HWND tab_ = nullptr, editC_ = nullptr, labelM_ = nullptr, memo_ = nullptr;
    HWND chT_ = nullptr, editT_ = nullptr, labelL_ = nullptr;
    HWND savedFocus_ = nullptr;
    HFONT font_ = nullptr, boldFont_ = nullptr;
    HWND sketch_ = nullptr, tabTips_ = nullptr;
    std::wstring tip_; // the text of the tip shown last, kept while it shows
    HBRUSH formBrush_ = nullptr, memoBrush_ = nullptr, launcherTabBrush_ = nullptr;
    std::map<std::u16string, HWND> controls_;
    std::map<HWND, ControlKind> kinds_;
    std::vector<std::unique_ptr<RowView>> rows_; // the row frames in layout order: row 1 first
};

FormWindow* Self(HWND hwnd) {
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// ---- Message crackers of the main form ----------------------------------------------------

void Form_OnCommand(HWND hwnd, int id, HWND, UINT code) { Self(hwnd)->OnCommand(id, code); }

LRESULT Form_OnNotify(HWND hwnd, int, NMHDR* hdr) { return Self(hwnd)->OnNotify(*hdr); }

HBRUSH Form_OnCtlColor(HWND hwnd, HDC dc, HWND control, int type) {
    if (HBRUSH brush = Self(hwnd)->ControlBrush(dc, control)) return brush;
    const UINT msg = WM_CTLCOLORMSGBOX + static_cast<UINT>(type);
    return reinterpret_cast<HBRUSH>(
        DefWindowProcW(hwnd, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
}

void Form_OnActivate(HWND hwnd, UINT state, HWND, BOOL minimised) {
    Self(hwnd)->OnActivate(state, minimised);
}

void Form_OnClose(HWND hwnd) { Self(hwnd)->OnClose(); }

void Form_OnDrawItem(HWND hwnd, const DRAWITEMSTRUCT* item) { Self(hwnd)->OnDrawItem(*item); }

void Form_OnDestroy(HWND) { PostQuitMessage(0); }

// Panels and row frames hand their children's notifications and colour requests to the form.
LRESULT ContainerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM:
        if (HWND root = GetAncestor(hwnd, GA_ROOT); root && root != hwnd) {
            return SendMessageW(root, msg, wParam, lParam);
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The tab strip is a system control that answers its labels' colour requests itself; they
// are handed to the form, which draws the labels on the strip's own background.
// It also hands over the requests of the tabs' tips, and places the tips before the pointer
// moves over the strip, whose tabs scroll.
LRESULT CALLBACK TabStripProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
    if (msg == WM_CTLCOLORSTATIC || msg == WM_NOTIFY) {
        return SendMessageW(GetAncestor(hwnd, GA_ROOT), msg, wParam, lParam);
    }
    if (msg == WM_MOUSEMOVE) {
        if (const FormWindow* form = Self(GetAncestor(hwnd, GA_ROOT))) form->PlaceTabTips();
    }
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, TabStripProc, 0);
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

// The one window procedure: the form carries its FormWindow, containers carry nothing.
LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    if (!Self(hwnd)) return ContainerProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        HANDLE_MSG(hwnd, WM_COMMAND, Form_OnCommand);
        HANDLE_MSG(hwnd, WM_NOTIFY, Form_OnNotify);
        HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, Form_OnCtlColor);
        HANDLE_MSG(hwnd, WM_CTLCOLORBTN, Form_OnCtlColor);
        HANDLE_MSG(hwnd, WM_ACTIVATE, Form_OnActivate);
        HANDLE_MSG(hwnd, WM_CLOSE, Form_OnClose);
        HANDLE_MSG(hwnd, WM_DRAWITEM, Form_OnDrawItem);
        HANDLE_MSG(hwnd, WM_DESTROY, Form_OnDestroy);
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID); // Enter clicks OK
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The sketch box paints what the form gives it.
LRESULT CALLBACK SketchProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        if (const FormWindow* form = Self(GetAncestor(hwnd, GA_ROOT))) form->PaintSketch(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// ---- FormWindow ---------------------------------------------------------------------------

FormWindow::FormWindow(HINSTANCE instance, const std::u16string& exePath,
                       const std::vector<std::u16string>& args)
    : instance_(instance), form_(exePath, args, this) {
    formBrush_ = CreateSolidBrush(RGB(kFormRed, kFormGreen, kFormBlue));
    memoBrush_ = CreateSolidBrush(RGB(kMemoRed, kMemoGreen, kMemoBlue));
    launcherTabBrush_ = CreateSolidBrush(RGB(kLauncherTabRed, kLauncherTabGreen, kLauncherTabBlue));
    font_ = CreateFontW(-kFormFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, Wide(kFormFontName).c_str());
    boldFont_ =
        CreateFontW(-kFormFontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, Wide(kFormFontName).c_str());
}

FormWindow::~FormWindow() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    for (const wchar_t* name : {kFormClass, kPanelClass, kRowFrameClass, kSketchClass}) {
        UnregisterClassW(name, instance_);
    }
    DeleteObject(font_);
    DeleteObject(boldFont_);
    DeleteObject(formBrush_);
    DeleteObject(memoBrush_);
    DeleteObject(launcherTabBrush_);
}

bool FormWindow::RegisterClasses() const {
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const std::tuple<const wchar_t*, HBRUSH, WNDPROC> classes[] = {
        {kFormClass, formBrush_, FormProc},
        {kPanelClass, formBrush_, FormProc},
        {kRowFrameClass, white, FormProc},
        {kSketchClass, white, SketchProc},
    };
    for (const auto& [name, brush, proc] : classes) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = proc;
        wc.hInstance = instance_;
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = brush;
        wc.lpszClassName = name;
        if (!RegisterClassExW(&wc)) return false;
    }
    return true;
}

bool FormWindow::Create() {
    if (!RegisterClasses()) return false;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame{0, 0, kFormClientWidth, kFormClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
    hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, Wide(kAppTitle).c_str(), style,
                            CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, instance_, this);
    if (!hwnd_) return false;

    int id = kFirstControlId;
    for (const ControlSpec& c : MainFormLayout()) {
        const HWND parent = c.parent.empty() ? hwnd_ : controls_.at(c.parent);
        const HWND h = Build(c, parent, id++);
        if (!h) return false;
        controls_[c.name] = h;
        if (c.kind == ControlKind::RowFrame) {
            auto row = std::make_unique<RowView>();
            BuildRow(*row, h);
            rows_.push_back(std::move(row));
        }
    }
    tab_ = controls_.at(u"TabControl1");
    editC_ = controls_.at(u"EditC");
    labelM_ = controls_.at(u"LabelM");
    memo_ = controls_.at(u"Memo1");
    sketch_ = controls_.at(u"Sketch1");
    chT_ = controls_.at(u"CHT");
    editT_ = controls_.at(u"EditT");
    labelL_ = controls_.at(u"LabelL");
    AddTabTips();
    return true;
}

void FormWindow::BuildRow(RowView& row, HWND frame) {
    int id = kFirstControlId;
    for (const ControlSpec& c : RowFrameLayout()) row.Attach(c.name, Build(c, frame, id++));
}

// Creates one control of a form description; its look follows its kind and options.
HWND FormWindow::Build(const ControlSpec& c, HWND parent, int id) {
    const wchar_t* cls = WC_STATICW;
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    int height = c.height;
    switch (c.kind) {
    case ControlKind::Panel:
    case ControlKind::RowFrame:
        cls = c.kind == ControlKind::Panel ? kPanelClass : kRowFrameClass;
        style |= WS_CLIPCHILDREN;
        exStyle = WS_EX_CONTROLPARENT;
        break;
    case ControlKind::Button:
        cls = WC_BUTTONW;
        style |= WS_TABSTOP | ((c.options & kDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (c.options & kDefaultButton) id = IDOK;
        if (c.options & kCancelButton) id = IDCANCEL;
        break;
    case ControlKind::Label:
        style |= SS_NOPREFIX | ((c.options & kCentred) ? SS_CENTER : SS_LEFT);
        break;
    case ControlKind::TabStrip:
        cls = WC_TABCONTROLW;
        // Not clipping its children: the strip paints its background under the labels. The
        // captions are drawn by the form: a tab that draws nothing looks different. All 40
        // tabs show at once, as buttons in rows that keep their places.
        style |= WS_TABSTOP | WS_CLIPSIBLINGS | TCS_FIXEDWIDTH | TCS_OWNERDRAWFIXED |
                 TCS_MULTILINE | TCS_BUTTONS;
        exStyle = WS_EX_CONTROLPARENT;
        break;
    case ControlKind::Edit:
        cls = WC_EDITW;
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    case ControlKind::Memo: // not a tab stop: the Tab key passes it by
        cls = WC_EDITW;
        style |= WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    case ControlKind::CheckBox:
        cls = WC_BUTTONW;
        style |= WS_TABSTOP | BS_AUTOCHECKBOX;
        break;
    case ControlKind::Sketch:
        cls = kSketchClass;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    case ControlKind::DropDownList:
    case ControlKind::ComboBox:
        cls = WC_COMBOBOXW;
        style |= WS_TABSTOP | WS_VSCROLL |
                 (c.kind == ControlKind::DropDownList ? CBS_DROPDOWNLIST
                                                      : CBS_DROPDOWN | CBS_AUTOHSCROLL);
        height += kDropDownItems * c.height; // the height of a combo box includes its list
        break;
    }
    const HWND h = CreateWindowExW(
        exStyle, cls, Wide(c.text).c_str(), style, c.left, c.top, c.width, height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    if (!h) return nullptr;
    kinds_[h] = c.kind;
    SetWindowFont(h, font_, FALSE);
    if (c.kind == ControlKind::Label && c.width == 0) FitLabel(h, c);
    if (c.kind == ControlKind::DropDownList || c.kind == ControlKind::ComboBox) {
        FitComboBox(h, c);
    }
    if (c.kind == ControlKind::TabStrip) {
        FillTabs(h);
        SetWindowSubclass(h, TabStripProc, 0, 0);
    }
    if (c.kind == ControlKind::Memo) SetText(h, HelpText());
    if (c.options & kImeOff) ImeOff(h);
    return h;
}

// A label without a width takes the size of its text.
void FormWindow::FitLabel(HWND label, const ControlSpec& c) const {
    const std::wstring text = Wide(c.text);
    const HDC dc = GetDC(label);
    const HGDIOBJ old = SelectObject(dc, font_);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
}

// The closed box takes the height of its description; the list shows kDropDownItems items.
void FormWindow::FitComboBox(HWND combo, const ControlSpec& c) const {
    RECT r{};
    GetWindowRect(combo, &r);
    const LRESULT field = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    const LRESULT wanted = field + (c.height - (r.bottom - r.top));
    if (field > 0 && wanted > 0) {
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), wanted);
    }
    SendMessageW(combo, CB_SETMINVISIBLE, kDropDownItems, 0);
}

void FormWindow::FillTabs(HWND tab) const {
    for (int i = 0; i < kTabCount; ++i) {
        std::wstring caption = Wide(TabCaption(i));
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        TabCtrl_InsertItem(tab, i, &item);
    }
    // Fixed-size tabs, ten to a row: the rows' height is the layout's.
    TabCtrl_SetItemSize(tab, kTabWidth, kTabRowHeight);
}

// The input method editor stays off in the control (and in a combo box's edit box). imm32 is
// looked up rather than linked: where it is not loaded, no input method is active anyway.
void FormWindow::ImeOff(HWND control) const {
    const HMODULE imm = GetModuleHandleW(L"imm32.dll");
    if (!imm) return;
    using AssociateFn = HIMC(WINAPI*)(HWND, HIMC);
    const auto associate = reinterpret_cast<AssociateFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(imm, "ImmAssociateContext")));
    if (!associate) return;
    associate(control, nullptr);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(control, &info) && info.hwndItem) associate(info.hwndItem, nullptr);
}

int FormWindow::Run() {
    form_.FormShow();
    ShowWindow(hwnd_, SW_SHOW);
    SetFocus(GetNextDlgTabItem(hwnd_, nullptr, FALSE));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (HandleTabSwitchKey(msg)) continue;
        if (IsWindow(hwnd_) && IsDialogMessageW(hwnd_, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

// Ctrl+Tab and Ctrl+Shift+Tab inside the tab strip show the next and the previous tab.
bool FormWindow::HandleTabSwitchKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || GetKeyState(VK_CONTROL) >= 0) {
        return false;
    }
    if (msg.hwnd != tab_ && !IsChild(tab_, msg.hwnd)) return false;
    const int step = GetKeyState(VK_SHIFT) < 0 ? kTabCount - 1 : 1;
    SwitchTabByUser((TabIndex() + step) % kTabCount);
    return true;
}

// A switch made by the user: the dialog logic is asked first and told afterwards, as when
// a tab is clicked.
void FormWindow::SwitchTabByUser(int index) {
    bool allow = true;
    form_.TabControl1Changing(allow);
    if (!allow) return;
    TabCtrl_SetCurSel(tab_, index);
    form_.TabControl1Change();
}

void FormWindow::OnCommand(int id, UINT code) {
    if (id == IDOK && code == BN_CLICKED) form_.Button1Click();
    if (id == IDCANCEL && code == BN_CLICKED) form_.Button2Click(); // the Cancel button and Esc
    if (id == IDOK || id == IDCANCEL) return;
    // Any edit of a row (or the tab shown afresh) is drawn at once.
    if (code == BN_CLICKED || code == EN_CHANGE || code == CBN_SELCHANGE ||
        code == CBN_EDITCHANGE) {
        ShowEdits();
    }
}

// The sketch and the tab captions follow the shown values.
void FormWindow::ShowEdits() const {
    if (sketch_) InvalidateRect(sketch_, nullptr, TRUE);
    if (!tab_) return;
    // Only the shown tab's caption, the one an edit can change: the strip does not clip its
    // children, so a repaint of the whole strip would paint over the rows.
    RECT caption{};
    if (TabCtrl_GetItemRect(tab_, TabIndex(), &caption)) InvalidateRect(tab_, &caption, FALSE);
}

// One tip per tab, its text asked for when it shows: the comment as typed so far.
TTTOOLINFOW FormWindow::TabTool(int index) const {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = tab_;
    tool.uId = static_cast<UINT_PTR>(index);
    TabCtrl_GetItemRect(tab_, index, &tool.rect);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    return tool;
}

void FormWindow::AddTabTips() {
    tabTips_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance_, nullptr);
    if (!tabTips_) return;
    SendMessageW(tabTips_, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
    for (int i = 0; i < kTabCount; ++i) {
        TTTOOLINFOW tool = TabTool(i);
        SendMessageW(tabTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void FormWindow::PlaceTabTips() const {
    if (!tabTips_) return;
    for (int i = 0; i < kTabCount; ++i) {
        TTTOOLINFOW tool = TabTool(i);
        SendMessageW(tabTips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

LRESULT FormWindow::OnNotify(const NMHDR& hdr) {
    if (hdr.code == TTN_GETDISPINFOW && hdr.hwndFrom == tabTips_) {
        auto& info = *reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(&hdr));
        tip_ = Wide(form_.TabTip(static_cast<int>(hdr.idFrom) + 1));
        info.lpszText = tip_.data();
        info.hinst = nullptr;
        return 0;
    }
    if (hdr.hwndFrom != tab_) return 0;
    if (hdr.code == TCN_SELCHANGING) {
        bool allow = true;
        form_.TabControl1Changing(allow);
        return allow ? FALSE : TRUE;
    }
    if (hdr.code == TCN_SELCHANGE) form_.TabControl1Change();
    return 0;
}

// Backgrounds: the help text in its colour, a row's controls white, a panel's in money green,
// the labels on the tab strip transparent.
HBRUSH FormWindow::ControlBrush(HDC dc, HWND control) const {
    if (control == memo_) {
        SetBkColor(dc, RGB(kMemoRed, kMemoGreen, kMemoBlue));
        return memoBrush_;
    }
    const auto parent = kinds_.find(GetParent(control));
    if (parent == kinds_.end()) return nullptr;
    if (parent->second == ControlKind::TabStrip) {
        const auto self = kinds_.find(control);
        if (self == kinds_.end() ||
            (self->second != ControlKind::Label && self->second != ControlKind::CheckBox)) {
            return nullptr;
        }
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    if (parent->second == ControlKind::RowFrame) {
        SetBkColor(dc, kWhite);
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    if (parent->second == ControlKind::Panel) {
        SetBkColor(dc, RGB(kFormRed, kFormGreen, kFormBlue));
        return formBrush_;
    }
    return nullptr;
}

// The focused control is kept while another window is active.
void FormWindow::OnActivate(UINT state, BOOL minimised) {
    if (state == WA_INACTIVE) {
        savedFocus_ = GetFocus();
        return;
    }
    if (minimised) return;
    if (!savedFocus_ || !IsChild(hwnd_, savedFocus_)) {
        savedFocus_ = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    }
    SetFocus(savedFocus_);
}

// A tab's caption: bold and black when a row of it draws, plain and grey when none does; the
// launchers' tab on a colour of its own.
void FormWindow::OnDrawItem(const DRAWITEMSTRUCT& item) const {
    if (item.hwndItem != tab_) return;
    const int index = static_cast<int>(item.itemID);
    const bool draws = form_.TabDraws(index + 1);
    std::wstring caption = Wide(TabCaption(index));
    RECT r = item.rcItem;
    if (index + 1 == form_.settings.LinN) FillRect(item.hDC, &r, launcherTabBrush_);
    const HGDIOBJ old = SelectObject(item.hDC, draws ? boldFont_ : font_);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(draws ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, old);
}

// The sketch box: a title line, the sketch, and the line that states its scale.
void FormWindow::PaintSketch(HWND sketch, HDC dc) const {
    RECT box{};
    GetClientRect(sketch, &box);
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight + 2 * kSketchTextGap;
    RECT title{box.left, box.top + kSketchTextGap, box.right, box.top + lineHeight};
    RECT scale{box.left, box.bottom - lineHeight, box.right, box.bottom - kSketchTextGap};
    const std::wstring titleText = Wide(SketchTitleText()), scaleText = Wide(SketchScaleText());
    DrawTextW(dc, titleText.c_str(), -1, &title, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    DrawTextW(dc, scaleText.c_str(), -1, &scale, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);

    // Rows left out are named in red above the scale, in up to two lines; the sketch then
    // leaves their room.
    const int top = title.bottom;
    const int width = box.right - box.left;
    TabSketch drawn = form_.SketchOfShownTab(width, scale.top - top);
    if (!drawn.note.empty()) {
        RECT note{box.left + kSketchTextGap, scale.top - 2 * metrics.tmHeight - kSketchTextGap,
                  box.right - kSketchTextGap, scale.top};
        const std::wstring noteText = Wide(drawn.note);
        SetTextColor(dc, kNoteColour);
        DrawTextW(dc, noteText.c_str(), -1, &note, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        drawn = form_.SketchOfShownTab(width, note.top - top);
    }
    SelectObject(dc, oldFont);
    for (const SketchStroke& stroke : drawn.strokes) {
        const int c = stroke.colour;
        const HPEN pen =
            CreatePen(PS_SOLID, stroke.width, RGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        const HGDIOBJ oldPen = SelectObject(dc, pen);
        std::vector<POINT> points;
        for (const SketchPoint& p : stroke.points) {
            points.push_back(
                {static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y)) + top});
        }
        Polyline(dc, points.data(), static_cast<int>(points.size()));
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
}

// The close box, Esc, Cancel and OK all end here: the close event stores the settings after
// OK only; closing the form ends the program.
void FormWindow::OnClose() {
    form_.FormClose();
    DestroyWindow(hwnd_);
}

} // namespace

int RunSettingsDialog(HINSTANCE instance, const std::u16string& exePath,
                      const std::vector<std::u16string>& args) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    FormWindow window(instance, exePath, args);
    if (!window.Create()) return 0;
    return window.Run();
}

} // namespace kelvo
