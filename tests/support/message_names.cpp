#include "message_names.h"

#include <cstdio>
#include <map>

namespace testsupport {
namespace {

#define NAMED(x) {static_cast<UINT>(x), #x}

const std::map<UINT, std::string>& BuiltInMessages() {
    static const std::map<UINT, std::string> names = {
        NAMED(WM_CREATE), NAMED(WM_DESTROY), NAMED(WM_MOVE), NAMED(WM_SIZE), NAMED(WM_ACTIVATE),
        NAMED(WM_SETFOCUS), NAMED(WM_KILLFOCUS), NAMED(WM_ENABLE), NAMED(WM_SETREDRAW),
        NAMED(WM_SETTEXT), NAMED(WM_GETTEXT), NAMED(WM_GETTEXTLENGTH), NAMED(WM_PAINT),
        NAMED(WM_CLOSE), NAMED(WM_QUIT), NAMED(WM_ERASEBKGND), NAMED(WM_SHOWWINDOW),
        NAMED(WM_ACTIVATEAPP), NAMED(WM_CANCELMODE), NAMED(WM_SETCURSOR), NAMED(WM_MOUSEACTIVATE),
        NAMED(WM_CHILDACTIVATE), NAMED(WM_GETMINMAXINFO), NAMED(WM_SETFONT), NAMED(WM_GETFONT),
        NAMED(WM_WINDOWPOSCHANGING), NAMED(WM_WINDOWPOSCHANGED), NAMED(WM_NOTIFY),
        NAMED(WM_CONTEXTMENU), NAMED(WM_STYLECHANGING), NAMED(WM_STYLECHANGED),
        NAMED(WM_NCCREATE), NAMED(WM_NCDESTROY), NAMED(WM_NCCALCSIZE), NAMED(WM_NCHITTEST),
        NAMED(WM_NCPAINT), NAMED(WM_NCACTIVATE), NAMED(WM_GETDLGCODE), NAMED(WM_NCMOUSEMOVE),
        NAMED(WM_NCLBUTTONDOWN), NAMED(WM_NCLBUTTONUP), NAMED(WM_NCLBUTTONDBLCLK),
        NAMED(WM_KEYDOWN), NAMED(WM_KEYUP), NAMED(WM_CHAR), NAMED(WM_DEADCHAR),
        NAMED(WM_SYSKEYDOWN), NAMED(WM_SYSKEYUP), NAMED(WM_SYSCHAR), NAMED(WM_INITDIALOG),
        NAMED(WM_COMMAND), NAMED(WM_SYSCOMMAND), NAMED(WM_TIMER), NAMED(WM_HSCROLL),
        NAMED(WM_VSCROLL), NAMED(WM_INITMENU), NAMED(WM_INITMENUPOPUP), NAMED(WM_MENUSELECT),
        NAMED(WM_ENTERIDLE), NAMED(WM_CTLCOLOREDIT), NAMED(WM_CTLCOLORLISTBOX),
        NAMED(WM_CTLCOLORBTN), NAMED(WM_CTLCOLORDLG), NAMED(WM_CTLCOLORSTATIC),
        NAMED(WM_MOUSEMOVE), NAMED(WM_LBUTTONDOWN), NAMED(WM_LBUTTONUP), NAMED(WM_LBUTTONDBLCLK),
        NAMED(WM_RBUTTONDOWN), NAMED(WM_RBUTTONUP), NAMED(WM_RBUTTONDBLCLK), NAMED(WM_MBUTTONDOWN),
        NAMED(WM_MBUTTONUP), NAMED(WM_MBUTTONDBLCLK), NAMED(WM_MOUSEWHEEL), NAMED(WM_MOUSEHWHEEL),
        NAMED(WM_PARENTNOTIFY), NAMED(WM_ENTERMENULOOP), NAMED(WM_EXITMENULOOP),
        NAMED(WM_CAPTURECHANGED), NAMED(WM_MOVING), NAMED(WM_SIZING), NAMED(WM_ENTERSIZEMOVE),
        NAMED(WM_EXITSIZEMOVE), NAMED(WM_IME_SETCONTEXT), NAMED(WM_IME_NOTIFY),
        NAMED(WM_MOUSEHOVER), NAMED(WM_MOUSELEAVE), NAMED(WM_NCMOUSELEAVE), NAMED(WM_CUT),
        NAMED(WM_COPY), NAMED(WM_PASTE), NAMED(WM_CLEAR), NAMED(WM_UNDO), NAMED(WM_PRINT),
        NAMED(WM_PRINTCLIENT), NAMED(WM_GETOBJECT), NAMED(WM_THEMECHANGED),
        NAMED(WM_UPDATEUISTATE), NAMED(WM_CHANGEUISTATE), NAMED(WM_QUERYUISTATE),
        NAMED(WM_NOTIFYFORMAT), NAMED(WM_GETICON), NAMED(WM_SETICON), NAMED(WM_DRAWITEM),
        NAMED(WM_MEASUREITEM), NAMED(WM_DELETEITEM), NAMED(WM_NEXTDLGCTL), NAMED(EM_SETSEL), NAMED(EM_GETSEL), NAMED(EM_LIMITTEXT),
        NAMED(EM_SETLIMITTEXT), NAMED(EM_REPLACESEL), NAMED(EM_SETMODIFY), NAMED(EM_GETMODIFY),
        NAMED(EM_SETMARGINS), NAMED(EM_SCROLLCARET), NAMED(LVM_EDITLABELW),
        NAMED(LVM_GETEDITCONTROL), NAMED(LVM_CANCELEDITLABEL), NAMED(LVM_ENSUREVISIBLE),
        NAMED(LVM_SETITEMSTATE), NAMED(LVM_GETITEMSTATE), NAMED(LVM_GETSUBITEMRECT),
        NAMED(LVM_SUBITEMHITTEST), NAMED(LVM_HITTEST), NAMED(LVM_SCROLL), NAMED(LVM_GETHEADER),
        NAMED(LVM_SETCOLUMNWIDTH), NAMED(LVM_GETCOLUMNWIDTH), NAMED(LVM_SORTITEMS),
        NAMED(LVM_SORTITEMSEX), NAMED(LVM_GETITEMTEXTW), NAMED(LVM_SETITEMTEXTW),
        NAMED(LVM_GETITEMW), NAMED(LVM_SETITEMW), NAMED(LVM_INSERTITEMW), NAMED(LVM_DELETEITEM),
        NAMED(LVM_DELETEALLITEMS), NAMED(LVM_GETITEMCOUNT), NAMED(LVM_GETNEXTITEM),
        NAMED(LVM_GETITEMRECT), NAMED(LVM_REDRAWITEMS), NAMED(LVM_UPDATE),
    };
    return names;
}

const std::map<UINT, std::string>& BuiltInNotifyCodes() {
    static const std::map<UINT, std::string> names = {
        NAMED(NM_OUTOFMEMORY), NAMED(NM_CLICK), NAMED(NM_DBLCLK), NAMED(NM_RETURN),
        NAMED(NM_RCLICK), NAMED(NM_RDBLCLK), NAMED(NM_SETFOCUS), NAMED(NM_KILLFOCUS),
        NAMED(NM_CUSTOMDRAW), NAMED(NM_HOVER), NAMED(NM_NCHITTEST), NAMED(NM_KEYDOWN),
        NAMED(NM_RELEASEDCAPTURE), NAMED(NM_SETCURSOR), NAMED(NM_CHAR),
        NAMED(NM_TOOLTIPSCREATED), NAMED(NM_LDOWN), NAMED(NM_RDOWN), NAMED(NM_THEMECHANGED),
        NAMED(LVN_ITEMCHANGING), NAMED(LVN_ITEMCHANGED), NAMED(LVN_INSERTITEM),
        NAMED(LVN_DELETEITEM), NAMED(LVN_DELETEALLITEMS), NAMED(LVN_BEGINLABELEDITA),
        NAMED(LVN_ENDLABELEDITA), NAMED(LVN_BEGINLABELEDITW), NAMED(LVN_ENDLABELEDITW),
        NAMED(LVN_COLUMNCLICK), NAMED(LVN_BEGINDRAG), NAMED(LVN_BEGINRDRAG),
        NAMED(LVN_ODCACHEHINT), NAMED(LVN_ITEMACTIVATE), NAMED(LVN_ODSTATECHANGED),
        NAMED(LVN_HOTTRACK), NAMED(LVN_GETDISPINFOA), NAMED(LVN_GETDISPINFOW),
        NAMED(LVN_SETDISPINFOA), NAMED(LVN_SETDISPINFOW), NAMED(LVN_KEYDOWN),
        NAMED(LVN_MARQUEEBEGIN), NAMED(LVN_GETINFOTIPA), NAMED(LVN_GETINFOTIPW),
        NAMED(LVN_BEGINSCROLL), NAMED(LVN_ENDSCROLL), NAMED(HDN_ITEMCHANGINGA),
        NAMED(HDN_ITEMCHANGINGW), NAMED(HDN_ITEMCHANGEDA), NAMED(HDN_ITEMCHANGEDW),
        NAMED(HDN_ITEMCLICKA), NAMED(HDN_ITEMCLICKW), NAMED(HDN_ITEMDBLCLICKA),
        NAMED(HDN_ITEMDBLCLICKW), NAMED(HDN_DIVIDERDBLCLICKA), NAMED(HDN_DIVIDERDBLCLICKW),
        NAMED(HDN_BEGINTRACKA), NAMED(HDN_BEGINTRACKW), NAMED(HDN_ENDTRACKA),
        NAMED(HDN_ENDTRACKW), NAMED(HDN_TRACKA), NAMED(HDN_TRACKW), NAMED(HDN_BEGINDRAG),
        NAMED(HDN_ENDDRAG), NAMED(HDN_GETDISPINFOA), NAMED(HDN_GETDISPINFOW),
    };
    return names;
}

std::map<UINT, std::string>& CustomMessages() {
    static std::map<UINT, std::string> names;
    return names;
}

struct CustomNotify {
    std::string name;
    NotifyDetailFn detail;
};
std::map<UINT, CustomNotify>& CustomNotifyCodes() {
    static std::map<UINT, CustomNotify> codes;
    return codes;
}

#undef NAMED

std::string Hex(UINT value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string WindowClass(HWND hwnd) {
    wchar_t name[64] = L"";
    if (hwnd) GetClassNameW(hwnd, name, 64);
    return Utf8(name);
}

std::string ListViewDetail(const NMHDR& header) {
    const UINT code = header.code;
    if (code == LVN_BEGINLABELEDITW || code == LVN_ENDLABELEDITW) {
        const auto& info = reinterpret_cast<const NMLVDISPINFOW&>(header);
        std::string text = "item=" + std::to_string(info.item.iItem) +
                           " sub=" + std::to_string(info.item.iSubItem);
        if (code == LVN_ENDLABELEDITW)
            text += info.item.pszText ? " text=\"" + Utf8(info.item.pszText) + "\"" : " text=null";
        return text;
    }
    if (code == LVN_ITEMCHANGED || code == LVN_ITEMCHANGING) {
        const auto& info = reinterpret_cast<const NMLISTVIEW&>(header);
        return "item=" + std::to_string(info.iItem) + " state=" + Hex(info.uOldState, 1) +
               "->" + Hex(info.uNewState, 1);
    }
    if (code == LVN_COLUMNCLICK || code == LVN_BEGINDRAG || code == LVN_BEGINRDRAG ||
        code == LVN_INSERTITEM || code == LVN_DELETEITEM) {
        const auto& info = reinterpret_cast<const NMLISTVIEW&>(header);
        return "item=" + std::to_string(info.iItem) + " sub=" + std::to_string(info.iSubItem);
    }
    if (code == NM_CLICK || code == NM_DBLCLK || code == NM_RCLICK || code == NM_RDBLCLK ||
        code == LVN_ITEMACTIVATE) {
        const auto& info = reinterpret_cast<const NMITEMACTIVATE&>(header);
        return "item=" + std::to_string(info.iItem) + " sub=" + std::to_string(info.iSubItem);
    }
    return {};
}

// Every HDN_ code carries an NMHEADER.
std::string HeaderDetail(const NMHDR& header) {
    const int code = static_cast<int>(header.code);
    if (code > static_cast<int>(HDN_FIRST) || code < static_cast<int>(HDN_LAST)) return {};
    return "item=" + std::to_string(reinterpret_cast<const NMHEADERW&>(header).iItem);
}

}  // namespace

std::string Utf8(const wchar_t* text) {
    if (!text || !*text) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(size - 1);
    return result;
}

std::string MessageName(UINT message) {
    if (auto it = CustomMessages().find(message); it != CustomMessages().end()) return it->second;
    if (auto it = BuiltInMessages().find(message); it != BuiltInMessages().end()) return it->second;
    if (message >= WM_USER && message < WM_APP) return "WM_USER+" + std::to_string(message - WM_USER);
    if (message >= WM_APP && message < 0xC000) return "WM_APP+" + std::to_string(message - WM_APP);
    return Hex(message, 4);
}

std::string NotifyCodeName(UINT code) {
    if (auto it = CustomNotifyCodes().find(code); it != CustomNotifyCodes().end()) return it->second.name;
    if (auto it = BuiltInNotifyCodes().find(code); it != BuiltInNotifyCodes().end()) return it->second;
    return "code=" + std::to_string(static_cast<int>(code));
}

std::string NotifyDetail(const NMHDR& header) {
    if (auto it = CustomNotifyCodes().find(header.code); it != CustomNotifyCodes().end())
        return it->second.detail ? it->second.detail(header) : std::string();
    // Only list views and headers are known to send these records with these codes.
    const std::string sender = WindowClass(header.hwndFrom);
    if (sender == "SysListView32") return ListViewDetail(header);
    if (sender == "SysHeader32") return HeaderDetail(header);
    return {};
}

std::string CommandCodeName(UINT code, HWND hwndControl) {
    static const std::map<std::string, std::map<UINT, std::string>> byClass = {
        {"Edit", {{EN_SETFOCUS, "EN_SETFOCUS"}, {EN_KILLFOCUS, "EN_KILLFOCUS"},
                  {EN_CHANGE, "EN_CHANGE"}, {EN_UPDATE, "EN_UPDATE"}, {EN_ERRSPACE, "EN_ERRSPACE"},
                  {EN_MAXTEXT, "EN_MAXTEXT"}, {EN_HSCROLL, "EN_HSCROLL"}, {EN_VSCROLL, "EN_VSCROLL"}}},
        {"Button", {{BN_CLICKED, "BN_CLICKED"}, {BN_DBLCLK, "BN_DBLCLK"},
                    {BN_SETFOCUS, "BN_SETFOCUS"}, {BN_KILLFOCUS, "BN_KILLFOCUS"}}},
        {"ComboBox", {{CBN_SELCHANGE, "CBN_SELCHANGE"}, {CBN_DBLCLK, "CBN_DBLCLK"},
                      {CBN_SETFOCUS, "CBN_SETFOCUS"}, {CBN_KILLFOCUS, "CBN_KILLFOCUS"},
                      {CBN_EDITCHANGE, "CBN_EDITCHANGE"}, {CBN_EDITUPDATE, "CBN_EDITUPDATE"},
                      {CBN_DROPDOWN, "CBN_DROPDOWN"}, {CBN_CLOSEUP, "CBN_CLOSEUP"},
                      {CBN_SELENDOK, "CBN_SELENDOK"}, {CBN_SELENDCANCEL, "CBN_SELENDCANCEL"}}},
        {"ListBox", {{LBN_SELCHANGE, "LBN_SELCHANGE"}, {LBN_DBLCLK, "LBN_DBLCLK"},
                     {LBN_SELCANCEL, "LBN_SELCANCEL"}, {LBN_SETFOCUS, "LBN_SETFOCUS"},
                     {LBN_KILLFOCUS, "LBN_KILLFOCUS"}}},
    };
    if (!hwndControl) return code == 0 ? "menu" : code == 1 ? "accelerator" : Hex(code, 4);
    if (auto it = byClass.find(WindowClass(hwndControl)); it != byClass.end())
        if (auto name = it->second.find(code); name != it->second.end()) return name->second;
    return "code=" + Hex(code, 4);
}

std::string VirtualKeyName(UINT vk) {
    static const std::map<UINT, std::string> names = {
        {VK_BACK, "VK_BACK"}, {VK_TAB, "VK_TAB"}, {VK_RETURN, "VK_RETURN"}, {VK_SHIFT, "VK_SHIFT"},
        {VK_CONTROL, "VK_CONTROL"}, {VK_MENU, "VK_MENU"}, {VK_ESCAPE, "VK_ESCAPE"},
        {VK_SPACE, "VK_SPACE"}, {VK_PRIOR, "VK_PRIOR"}, {VK_NEXT, "VK_NEXT"}, {VK_END, "VK_END"},
        {VK_HOME, "VK_HOME"}, {VK_LEFT, "VK_LEFT"}, {VK_UP, "VK_UP"}, {VK_RIGHT, "VK_RIGHT"},
        {VK_DOWN, "VK_DOWN"}, {VK_INSERT, "VK_INSERT"}, {VK_DELETE, "VK_DELETE"},
        {VK_APPS, "VK_APPS"}, {VK_DECIMAL, "VK_DECIMAL"}, {VK_SUBTRACT, "VK_SUBTRACT"},
        {VK_OEM_PERIOD, "VK_OEM_PERIOD"}, {VK_OEM_COMMA, "VK_OEM_COMMA"},
        {VK_OEM_MINUS, "VK_OEM_MINUS"},
    };
    if (auto it = names.find(vk); it != names.end()) return it->second;
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string("'") + char(vk) + "'";
    if (vk >= VK_F1 && vk <= VK_F24) return "VK_F" + std::to_string(vk - VK_F1 + 1);
    return "VK_" + Hex(vk, 2);
}

std::string CharName(wchar_t ch) {
    switch (ch) {
    case L'\r': return "'\\r'";
    case L'\n': return "'\\n'";
    case L'\t': return "'\\t'";
    case L'\b': return "'\\b'";
    default: break;
    }
    if (ch >= 0x20 && ch < 0x7F) return std::string("'") + char(ch) + "'";
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
    return text;
}

void RegisterMessageName(UINT message, std::string name) {
    CustomMessages()[message] = std::move(name);
}

void RegisterNotifyCode(UINT code, std::string name, NotifyDetailFn detail) {
    CustomNotifyCodes()[code] = CustomNotify{std::move(name), std::move(detail)};
}

}  // namespace testsupport
