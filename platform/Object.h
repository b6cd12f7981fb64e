#pragma once
// Object.h: CObject and CRuntimeClass: class names, base classes, schemas and dynamic
// creation, so that archives can make objects from the class name they store.

#include "platform/Types.h"

class CArchive;
class CObject;

/// Marks a schema under which objects of any stored schema are read (the class asks
/// the archive for the stored one with GetObjectSchema).
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;
/// The schema of a class that cannot be serialised.
constexpr UINT NOT_SERIALIZABLE = 0xFFFFu;

struct CRuntimeClass
{
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                       ///< NOT_SERIALIZABLE, or the schema, maybe with VERSIONABLE_SCHEMA
  CObject* (*m_pfnCreateObject)();      ///< null for classes without dynamic creation
  const CRuntimeClass* m_pBaseClass;    ///< null for CObject

  /// A new object of the class, or null when the class has no dynamic creation.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  BOOL IsSerializable() const { return m_wSchema != NOT_SERIALIZABLE; }
  /// Schema without the versionable flag.
  UINT GetSchemaNumber() const { return m_wSchema & ~VERSIONABLE_SCHEMA; }

  /// The registered class of that exact name, or null.
  static const CRuntimeClass* FromName(const char* pszClassName);
  /// Adds a class to the table of classes found by name; done by static initialisers.
  static void Register(const CRuntimeClass* pClass);
};

class CObject
{
public:
  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  /// Stores or loads the object's fields; CObject has none.
  virtual void Serialize(CArchive& ar);
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

  static CRuntimeClass classCObject;

protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

/// Registers a runtime class at start-up.
struct AFX_CLASSINIT
{
  explicit AFX_CLASSINIT(const CRuntimeClass* pClass) { CRuntimeClass::Register(pClass); }
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name) \
public: \
  static CRuntimeClass class##class_name; \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name) \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name) \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, schema, pfnNew) \
  CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), (schema), \
                                                 (pfnNew), RUNTIME_CLASS(base_class_name)}; \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); } \
  static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, NOT_SERIALIZABLE, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
  CObject* class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, NOT_SERIALIZABLE, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
  CObject* class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, (wSchema), class_name::CreateObject) \
  CArchive& operator>>(CArchive& ar, class_name*& pOb) \
  { \
    pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); \
    return ar; \
  }

/// The object as class_name when it is one, else null.
#define DYNAMIC_DOWNCAST(class_name, object) \
  (((object) && (object)->IsKindOf(RUNTIME_CLASS(class_name))) ? static_cast<class_name*>(object) : nullptr)
