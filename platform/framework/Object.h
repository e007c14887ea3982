/*
 * Gives classes a run-time description with a name, a factory and a link to the base class. The
 * macros declare and define one static CRuntimeClass per class, and the virtual GetRuntimeClass
 * returns that of the object's real class, from which IsKindOf follows the links up to CObject.
 */
#pragma once

#include "platform/gdi/Types.h"

class CObject;

// Run-time class information, enough for the document template to create
// the document, frame and view by their class.
struct CRuntimeClass {
    const char* m_lpszClassName;
    // Null for classes set up with IMPLEMENT_DYNAMIC, whose CreateObject then returns null.
    CObject* (*m_pfnCreateObject)();
    // Null only at the root, CObject, which ends the walk in IsDerivedFrom.
    const CRuntimeClass* m_pBaseClass;

    // The caller owns the new object.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    static const CRuntimeClass classCObject;

    bool IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }
};

// Pastes the name, so it must be a plain identifier: RUNTIME_CLASS(CDocument) becomes
// &CDocument::classCDocument.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Class information without dynamic creation, for the framework's abstract bases.
#define DECLARE_DYNAMIC(class_name)                                   \
public:                                                               \
    static const CRuntimeClass class##class_name;                     \
    const CRuntimeClass* GetRuntimeClass() const override;

// Takes only the base description's address, so the order in which source files are initialized
// does not matter.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                \
    const CRuntimeClass class_name::class##class_name = {             \
        #class_name, nullptr, RUNTIME_CLASS(base_class_name)};        \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

// Leaves the access at public, so members declared after it need their own access label.
#define DECLARE_DYNCREATE(class_name)                                 \
public:                                                               \
    static const CRuntimeClass class##class_name;                     \
    const CRuntimeClass* GetRuntimeClass() const override;            \
    static CObject* CreateObject();

// The class must be concrete and have a default constructor.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)              \
    CObject* class_name::CreateObject() { return new class_name; }    \
    const CRuntimeClass class_name::class##class_name = {             \
        #class_name, &class_name::CreateObject, RUNTIME_CLASS(base_class_name)}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }
