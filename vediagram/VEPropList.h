#pragma once
// VEPropList.h: VEP_CUST_PROP and CVEPropList, the typed properties that a shape holds by id.

#include "vediagram/VEValue.h"

#include "platform/CString.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

class CArchive;

/// A custom property: the id, its value (type and default when added) and a name, which
/// may be empty.
struct VEP_CUST_PROP
{
  int nPropID = 0;
  VE_VALUE value;
  CString strName;

  VEP_CUST_PROP() = default;
  VEP_CUST_PROP(int id, const VE_VALUE& v, const CString& name = CString()) : nPropID(id), value(v), strName(name) {}

  friend bool operator==(const VEP_CUST_PROP&, const VEP_CUST_PROP&) = default;
};

/// The properties of one shape: a value for each id that the shape has.
///
/// Two parts hold them, and an id lives in exactly one of them:
/// - the ordinary properties, kept sorted by id (a shape has a few dozen at most, so a
///   sorted vector beats a tree and loads with one allocation);
/// - the custom property list, in the order its entries were added, each with a name.
/// Reads and writes by id see both alike: writing a custom property changes the value in
/// its entry, and reading finds it there.
///
/// Nothing here knows what an id means; any id and any non-empty value are accepted.
class CVEPropList
{
public:
  CVEPropList() = default;
  CVEPropList(const CVEPropList& src) : m_props(src.m_props), m_pCust(CopyCust(src)) {}
  CVEPropList(CVEPropList&&) noexcept = default;
  CVEPropList& operator=(const CVEPropList& src)
  {
    if (this != &src) {
      auto cust = CopyCust(src);
      m_props = src.m_props;
      m_pCust = std::move(cust);
    }
    return *this;
  }
  CVEPropList& operator=(CVEPropList&&) noexcept = default;

  /// Stores the value under the id, replacing the value (and type) it had; returns 1.
  /// Returns 0, changing nothing, only for an empty value, which a property cannot hold.
  int PutPropValue(int nPropID, const VE_VALUE& value);
  int PutPropBoolValue(int nPropID, BOOL b) { return PutPropValue(nPropID, VE_VALUE::Bool(b)); }
  int PutPropDoubleValue(int nPropID, double d) { return PutPropValue(nPropID, VE_VALUE(d)); }

  /// 1 and a copy of the value when the id is present; 0 and value untouched otherwise.
  int GetPropValue(VE_VALUE& value, int nPropID) const;
  /// TRUE when the id is present and its value reads as the type (VE_VALUE's conversions).
  /// Otherwise FALSE, and the out value keeps what the caller put in it: callers preset
  /// their default and rely on that.
  BOOL GetPropBoolValue(int nPropID, BOOL& b) const;
  BOOL GetPropIntValue(int nPropID, int& n) const;
  BOOL GetPropUIntValue(int nPropID, UINT& u) const;
  BOOL GetPropDoubleValue(int nPropID, double& d) const;
  BOOL GetPropColorValue(int nPropID, COLORREF& c) const;
  BOOL GetPropStringValue(int nPropID, CString& s) const;

  /// The value of the id, or null; valid until the list changes.
  const VE_VALUE* FindProp(int nPropID) const;
  BOOL HasProp(int nPropID) const { return FindProp(nPropID) != nullptr; }
  /// Removes the id, with its custom entry if it has one; FALSE when it was not there.
  /// Undo uses it to give back a property that did not exist before.
  BOOL RemoveProp(int nPropID);
  /// Properties of both parts.
  int GetPropCount() const { return static_cast<int>(m_props.size() + Cust().size()); }
  void RemoveAll();

  /// Appends a custom property unless its id is one already: a shape may build its list
  /// more than once (after loading, for instance), and the value the shape holds wins over
  /// the default. An id already custom changes nothing and gives FALSE. An id held as an
  /// ordinary property moves into the new entry with the value it has and the given name.
  /// An entry with an empty value is refused (FALSE).
  BOOL AddCustProp(const VEP_CUST_PROP& prop);
  BOOL AddCustProp(int nPropID, const VE_VALUE& value, const CString& strName = CString())
  {
    return AddCustProp(VEP_CUST_PROP(nPropID, value, strName));
  }
  int GetCustPropCount() const { return static_cast<int>(Cust().size()); }
  /// Entry nIndex (0 to GetCustPropCount() - 1) in the order added.
  const VEP_CUST_PROP& GetCustPropAt(int nIndex) const { return (*m_pCust)[static_cast<size_t>(nIndex)]; }
  /// The custom entry of the id, or null.
  const VEP_CUST_PROP* FindCustProp(int nPropID) const;

  /// Same ids with equal values (VE_VALUE's equality), and the same custom entries in the
  /// same order.
  friend bool operator==(const CVEPropList& a, const CVEPropList& b)
  {
    return a.m_props == b.m_props && a.Cust() == b.Cust();
  }

  /// Layout: DWORD count, then each ordinary property as int id and value in ascending id
  /// order; DWORD count, then each custom entry as int id, value and name in list order.
  /// Loading replaces the whole list, and only when the whole record was read: a count
  /// that does not fit in the archive, ids out of order or repeated, an empty value or an
  /// unknown type tag throw CArchiveException (badFormat) and leave the list as it was.
  void Serialize(CArchive& ar);

private:
  struct Prop
  {
    int nPropID;
    VE_VALUE value;
    friend bool operator==(const Prop&, const Prop&) = default;
  };

  VEP_CUST_PROP* FindCust(int nPropID);
  const std::vector<VEP_CUST_PROP>& Cust() const;
  std::vector<VEP_CUST_PROP>& CustForWrite();
  static std::unique_ptr<std::vector<VEP_CUST_PROP>> CopyCust(const CVEPropList& src);
  std::vector<Prop>::iterator LowerBound(int nPropID);
  std::vector<Prop>::const_iterator LowerBound(int nPropID) const;

  std::vector<Prop> m_props;          ///< ordinary properties, ascending ids
  /// Custom properties, in the order added; null while there are none, which is so for
  /// most shapes (every port, for one).
  std::unique_ptr<std::vector<VEP_CUST_PROP>> m_pCust;
};
