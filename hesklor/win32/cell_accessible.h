// A cell as screen readers see it (MSAA, and UI Automation through it): a value cell is a
// focusable, selectable table cell named by its text and described by the headers over it and
// beside it, e.g. "0.42" — "两管制定风量系统/办公建筑/粗效过滤"; a header or caption is a row or
// column header named by its text.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace hesklor::win32 {

struct CellFacts {
    std::wstring name;
    std::wstring description;
    LONG role; // ROLE_SYSTEM_CELL, ROLE_SYSTEM_ROWHEADER or ROLE_SYSTEM_COLUMNHEADER
    bool choosable;
};

// What the accessible object asks of its cell window. It asks by message, so that it can never
// reach a window that is gone.
constexpr UINT kCellIsSelected = WM_APP + 1; // returns nonzero when the cell is selected
constexpr UINT kCellSelect = WM_APP + 2;     // selects the cell and gives it the focus
constexpr UINT kCellChoose = WM_APP + 3;     // chooses the cell's value, as a double-click does

// COM objects end through Release, never through a pointer to their interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

class CellAccessible final : public IAccessible {
public:
    // One reference, held by the cell window until it goes (Detach).
    CellAccessible(HWND cell, CellFacts facts);
    CellAccessible(const CellAccessible&) = delete;
    CellAccessible& operator=(const CellAccessible&) = delete;

    // The window is gone: what screen readers still hold answers that it is.
    void Detach();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information; clients call IAccessible itself.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    ~CellAccessible();
    // The system's object for the window: where the cell sits among its neighbours.
    IAccessible* Standard();
    // S_OK for the cell itself, else why not.
    HRESULT Check(const VARIANT& child) const;

    HWND m_cell;
    CellFacts m_facts;
    IAccessible* m_standard = nullptr;
    LONG m_references = 1;
};

#pragma GCC diagnostic pop

} // namespace hesklor::win32
