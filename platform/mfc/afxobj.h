// CObject and CRuntimeClass: run-time class information (DECLARE_DYNAMIC,
// IMPLEMENT_DYNAMIC, RUNTIME_CLASS, IsKindOf) of the MFC class library.
#pragma once

#include <string.h>

// Gives each participating class a static record that points to its base's record, so a type test
// is a walk up a chain of pointers. The virtual GetRuntimeClass yields the record of the object's
// real class, IsKindOf starts the walk there, and DynamicDowncast casts only when the walk finds
// the wanted record.
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;

    bool IsDerivedFrom(const CRuntimeClass* base) const
    {
        for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
            if (c == base)
                return true;
        // A null base also ends here, because the loop never compares a null record.
        return false;
    }
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)                                   \
public:                                                        \
    static const CRuntimeClass class##cls;                     \
    static const CRuntimeClass* GetThisClass() { return &class##cls; } \
    const CRuntimeClass* GetRuntimeClass() const override;

// Records are matched by address, so each class needs exactly one such definition, in one source
// file.
#define IMPLEMENT_DYNAMIC(cls, base)                                        \
    const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base)};      \
    const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }

class CObject {
public:
    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

template <class T>
T* DynamicDowncast(CObject* object)
{
    // T needs its own DECLARE_DYNAMIC; an inherited GetThisClass would test for the base class
    // instead.
    return object && object->IsKindOf(T::GetThisClass()) ? static_cast<T*>(object) : nullptr;
}
#define DYNAMIC_DOWNCAST(cls, p) DynamicDowncast<cls>(p)
