// COM for the thread and the interfaces it hands out, each held by an owner
// that gives back exactly what it got.
#pragma once

#include <windows.h>
#include <objbase.h>

#include "win32/framework/late_library.h"

// COM initialised for the thread; uninitialised at the end only when this
// owner's initialisation succeeded.
class CComInit {
public:
    CComInit() {
        const auto initialize = Ole32().Get<decltype(::CoInitialize)>("CoInitialize");
        m_hr = initialize != nullptr ? initialize(nullptr) : E_FAIL;
    }
    ~CComInit() {
        if (FAILED(m_hr)) return;
        if (const auto uninitialize = Ole32().Get<decltype(::CoUninitialize)>("CoUninitialize"))
            uninitialize();
    }
    CComInit(const CComInit&) = delete;
    CComInit& operator=(const CComInit&) = delete;

    bool Succeeded() const { return SUCCEEDED(m_hr); }

private:
    HRESULT m_hr = E_FAIL;
};

// One reference to an interface, released with its owner.
template <class T>
class CComRef {
public:
    CComRef() = default;
    ~CComRef() {
        if (m_p != nullptr) m_p->Release();
    }
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;

    T* operator->() const { return m_p; }
    // Where a creating call puts the new reference; the owner must be empty.
    void** Out() { return reinterpret_cast<void**>(&m_p); }

private:
    T* m_p = nullptr;
};
