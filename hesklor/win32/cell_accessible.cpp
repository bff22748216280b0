/*
 * Answers a screen reader's questions about one cell window. The facts given at construction
 * supply name, description and role, while focus, selection and position are read from the live
 * window at each call. Check refuses its callers once Detach has cleared the window handle. The
 * parent and the neighbours come from the system's standard object, made on first need. The object
 * lives by its reference count, so it can outlast the window.
 */
#include "hesklor/win32/cell_accessible.h"

#include <utility>

namespace hesklor::win32 {

namespace {

constexpr wchar_t kChooseAction[] = L"选取";

// A text for the client, or S_FALSE and nothing when there is none.
HRESULT Text(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // S_FALSE counts as success, so a client testing with FAILED must still expect a null string
    // here.
    if (text.empty()) return S_FALSE;
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT Number(LONG value, VARIANT* out) {
    if (!out) return E_POINTER;
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

// The cell itself, or nothing (S_FALSE).
HRESULT SelfOrNothing(bool self, VARIANT* out) {
    if (!out) return E_POINTER;
    // The variant is set to VT_EMPTY as well, so that a client looking only at it finds no child.
    if (!self) {
        out->vt = VT_EMPTY;
        return S_FALSE;
    }
    return Number(CHILDID_SELF, out);
}

} // namespace

CellAccessible::CellAccessible(HWND cell, CellFacts facts)
    : m_cell(cell), m_facts(std::move(facts)) {}

// Reached only through Release. The standard object is still held here only if Detach was not
// called first.
CellAccessible::~CellAccessible() {
    if (m_standard) m_standard->Release();
}

// Clearing m_cell makes Check fail from now on and keeps Standard from creating a new object. The
// window's own reference is not dropped here; the caller releases it afterwards.
void CellAccessible::Detach() {
    m_cell = nullptr;
    if (m_standard) {
        m_standard->Release();
        m_standard = nullptr;
    }
}

// The pointer returned is borrowed: this object keeps the reference, so callers must not release
// it. It is null after Detach or when the system could not create the object.
IAccessible* CellAccessible::Standard() {
    if (!m_standard && m_cell)
        ::CreateStdAccessibleObject(m_cell, OBJID_CLIENT, __uuidof(IAccessible),
                                    reinterpret_cast<void**>(&m_standard));
    return m_standard;
}

// The window is tested first, so a client of a closed viewer hears that the object is
// disconnected, whatever child it asked for.
HRESULT CellAccessible::Check(const VARIANT& child) const {
    if (!m_cell) return CO_E_OBJNOTCONNECTED;
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF ? S_OK : E_INVALIDARG;
}

HRESULT CellAccessible::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
        riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CellAccessible::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_references));
}

ULONG CellAccessible::Release() {
    // The decremented count is kept in a local because the object may be deleted before the
    // return, and members must not be read after that.
    const LONG references = ::InterlockedDecrement(&m_references);
    if (references == 0) delete this;
    return static_cast<ULONG>(references);
}

HRESULT CellAccessible::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CellAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT CellAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT CellAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                               UINT*) {
    return E_NOTIMPL;
}

HRESULT CellAccessible::get_accParent(IDispatch** parent) {
    IAccessible* standard = Standard();
    return standard ? standard->get_accParent(parent) : CO_E_OBJNOTCONNECTED;
}

HRESULT CellAccessible::get_accChildCount(LONG* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

// A cell has no children, so any child asked for is an invalid argument; the output is still
// cleared for clients that ignore the result.
HRESULT CellAccessible::get_accChild(VARIANT, IDispatch** object) {
    if (object) *object = nullptr;
    return E_INVALIDARG;
}

HRESULT CellAccessible::get_accName(VARIANT child, BSTR* name) {
    const HRESULT checked = Check(child);
    return FAILED(checked) ? checked : Text(m_facts.name, name);
}

// The cell's text is already its name, so the value is empty and the call returns S_FALSE.
HRESULT CellAccessible::get_accValue(VARIANT child, BSTR* value) {
    const HRESULT checked = Check(child);
    return FAILED(checked) ? checked : Text({}, value);
}

HRESULT CellAccessible::get_accDescription(VARIANT child, BSTR* description) {
    const HRESULT checked = Check(child);
    return FAILED(checked) ? checked : Text(m_facts.description, description);
}

HRESULT CellAccessible::get_accRole(VARIANT child, VARIANT* role) {
    const HRESULT checked = Check(child);
    return FAILED(checked) ? checked : Number(m_facts.role, role);
}

HRESULT CellAccessible::get_accState(VARIANT child, VARIANT* state) {
    const HRESULT checked = Check(child);
    if (FAILED(checked)) return checked;
    LONG flags = STATE_SYSTEM_READONLY;
    if (m_facts.choosable) {
        flags |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        // GetFocus sees only the calling thread's windows, so this answer holds when the call runs
        // on the window's own thread.
        if (::GetFocus() == m_cell) flags |= STATE_SYSTEM_FOCUSED;
        // Selection belongs to the grid and changes after the facts were copied, so it is asked
        // for each time.
        if (::SendMessageW(m_cell, kCellIsSelected, 0, 0)) flags |= STATE_SYSTEM_SELECTED;
    }
    return Number(flags, state);
}

// Help says what the description says, for screen readers that read only one of the two.
HRESULT CellAccessible::get_accHelp(VARIANT child, BSTR* help) {
    return get_accDescription(child, help);
}

HRESULT CellAccessible::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
}

HRESULT CellAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    const HRESULT checked = Check(child);
    return FAILED(checked) ? checked : Text({}, shortcut);
}

HRESULT CellAccessible::get_accFocus(VARIANT* child) {
    if (!m_cell) return CO_E_OBJNOTCONNECTED;
    return SelfOrNothing(::GetFocus() == m_cell, child);
}

// A cell has no children to select, so the only selection it can report is itself.
HRESULT CellAccessible::get_accSelection(VARIANT* children) {
    if (!m_cell) return CO_E_OBJNOTCONNECTED;
    return SelfOrNothing(::SendMessageW(m_cell, kCellIsSelected, 0, 0) != 0, children);
}

HRESULT CellAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    const HRESULT checked = Check(child);
    if (FAILED(checked)) return checked;
    // Headers and captions get an empty text and so S_FALSE, in step with accDoDefaultAction,
    // which refuses them.
    return Text(m_facts.choosable ? kChooseAction : L"", action);
}

HRESULT CellAccessible::accSelect(LONG flags, VARIANT child) {
    const HRESULT checked = Check(child);
    if (FAILED(checked)) return checked;
    // Either flag is enough, and both lead to the same message: asking for the focus alone also
    // selects the cell, since the two move together in the grid.
    if (!m_facts.choosable || !(flags & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)))
        return E_INVALIDARG;
    ::SendMessageW(m_cell, kCellSelect, 0, 0);
    return S_OK;
}

HRESULT CellAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                    VARIANT child) {
    const HRESULT checked = Check(child);
    if (FAILED(checked)) return checked;
    // All four pointers are checked before any is written, so a failed call leaves no half-filled
    // rectangle.
    if (!left || !top || !width || !height) return E_POINTER;
    RECT rect{};
    ::GetWindowRect(m_cell, &rect);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT CellAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    IAccessible* standard = Standard();
    return standard ? standard->accNavigate(direction, start, end) : CO_E_OBJNOTCONNECTED;
}

HRESULT CellAccessible::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (!m_cell) return CO_E_OBJNOTCONNECTED;
    RECT rect{};
    ::GetWindowRect(m_cell, &rect);
    // PtInRect leaves out the right and bottom edges, so a point on a cell's right edge is not in
    // that cell.
    return SelfOrNothing(::PtInRect(&rect, POINT{x, y}) != 0, child);
}

HRESULT CellAccessible::accDoDefaultAction(VARIANT child) {
    const HRESULT checked = Check(child);
    if (FAILED(checked)) return checked;
    // DISP_E_MEMBERNOTFOUND is how MSAA says that an object has no default action.
    if (!m_facts.choosable) return DISP_E_MEMBERNOTFOUND;
    ::SendMessageW(m_cell, kCellChoose, 0, 0);
    return S_OK;
}

// Names and values are read-only to clients.
HRESULT CellAccessible::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT CellAccessible::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

} // namespace hesklor::win32
