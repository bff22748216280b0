/*
 * Gives a control a chosen name for accessibility clients while the system's own object keeps
 * answering the other questions. Setting a name stores a copy of it on the heap and hooks the
 * control's window procedure. When a client asks for the control's client-area object, the hook
 * creates the standard one, wraps it and returns the wrapper, which lives by its COM reference
 * count. The stored string belongs to the hook and is freed when the window is destroyed; each
 * wrapper carries its own copy, so it can outlast the window.
 */
#include "platform/win32/accessible_name.h"

#include <commctrl.h>
#include <objbase.h>
#include <oleacc.h>

namespace platform::win32 {

namespace {

// Windows identifies a subclass by procedure and ID together, so installing and removing must use
// this same pair.
constexpr UINT_PTR kSubclassId = 0x5A4E; // "ZN"

// COM objects end through Release, never through a pointer to their interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The system's accessible object for a control, with the name replaced. Interfaces other than
// IAccessible are the system object's own.
class NamedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to `inner` without adding one; the destructor gives it
    // back.
    NamedAccessible(IAccessible* inner, const std::wstring& name) : m_inner(inner), m_name(name) {}
    // A copy would release the same inner reference a second time, so copying is ruled out.
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        // These three must lead to the wrapper: handing out the inner object here would let a
        // client get past the replaced name.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
            riid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // COM requires that a pointer handed out carries its own reference, which the client
            // later releases.
            AddRef();
            return S_OK;
        }
        return m_inner->QueryInterface(riid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_references); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local because the member is gone after `delete this`. The
        // interlocked calls keep the count right if threads release at the same time.
        const LONG references = InterlockedDecrement(&m_references);
        if (references == 0) delete this;
        return static_cast<ULONG>(references);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return m_inner->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
        return m_inner->GetTypeInfo(index, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override {
        return m_inner->GetIDsOfNames(riid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return m_inner->Invoke(id, riid, lcid, flags, params, result, exception, argument);
    }

    // IAccessible: the name is ours, the rest the system's.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // CHILDID_SELF, which is 0, means the control itself. Any other child, such as element 3,
        // gets its name from the system object.
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
            return m_inner->get_accName(child, name);
        *name = SysAllocStringLen(m_name.data(), static_cast<UINT>(m_name.size()));
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    // From here on arguments and result codes pass through unchanged, so child numbers keep the
    // meaning the system object gives them.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return m_inner->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return m_inner->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return m_inner->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return m_inner->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return m_inner->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return m_inner->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return m_inner->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return m_inner->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return m_inner->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return m_inner->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return m_inner->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return m_inner->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return m_inner->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return m_inner->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return m_inner->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return m_inner->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return m_inner->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return m_inner->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return m_inner->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return m_inner->put_accValue(child, value);
    }

private:
    // Private, so that the object can end just through Release and cannot be created on the stack.
    ~NamedAccessible() { m_inner->Release(); }

    IAccessible* m_inner;
    std::wstring m_name;
    // Starts at 1 for the creator, who must call Release once when done with the object.
    LONG m_references = 1;
};

#pragma GCC diagnostic pop

// Runs ahead of the control's own procedure for every message; `data` is the string pointer given
// to SetWindowSubclass.
LRESULT CALLBACK NamedControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
    auto* name = reinterpret_cast<std::wstring*>(data);
    // The object ID is a signed 32-bit value, so the cast drops the upper half of a 64-bit lParam:
    // 0xFFFFFFFC becomes -4, which is OBJID_CLIENT. Requests for other objects go on to the
    // control.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        // The answer crosses to the screen reader's process as a COM object: the dialog's thread
        // joins COM (as a GUI thread, single-threaded) the first time one asks; later calls
        // change nothing.
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IAccessible* standard = nullptr;
        // If the standard object cannot be created, control falls through to DefSubclassProc and
        // the control answers as if it had no given name.
        if (SUCCEEDED(::CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&standard)))) {
            auto* named = new NamedAccessible(standard, *name);
            // wParam must be the one from this message, since the system uses it to prepare the
            // object for the asking process. The result has to be returned as it is.
            const LRESULT result = ::LresultFromObject(__uuidof(IAccessible), wParam, named);
            // Drops the creator's reference. LresultFromObject holds its own while the client
            // needs the object; had it failed, the wrapper would be deleted here.
            named->Release();
            return result;
        }
    }
    // This is the last message a window receives, so nothing reads the string after it. The hook
    // is removed first, and the message still travels on below.
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hwnd, NamedControlProc, kSubclassId);
        delete name;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

// Must be called on the thread that owns the control, because SetWindowSubclass does not work
// across threads. The caller's string need not outlive the call.
void SetAccessibleName(HWND control, const std::wstring& name) {
    auto* stored = new std::wstring(name);
    // On success the hook owns the copy until WM_NCDESTROY. On failure no hook will ever free it,
    // so it is deleted at once and the control keeps the system's name.
    if (!::SetWindowSubclass(control, NamedControlProc, kSubclassId,
                             reinterpret_cast<DWORD_PTR>(stored)))
        delete stored;
}

} // namespace platform::win32
