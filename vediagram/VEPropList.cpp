// VEPropList.cpp: lookup, custom entries and the archive form of a shape's properties.

#include "vediagram/VEPropList.h"

#include "platform/Archive.h"

#include <algorithm>

namespace {

// Smallest stored forms, for checking counts against what the archive holds:
// id, tag and a 4-byte value; the custom entry adds its name's length.
constexpr UINT kMinPropBytes = 4 + 1 + 4;
// A custom entry therefore counts as at least 4 + 1 + 4 + 4 = 13 bytes, the length of an empty
// name included.
constexpr UINT kMinCustPropBytes = kMinPropBytes + 4;

} // namespace

// Gives the first entry whose id is not below nPropID, which may be the end or another id, so
// callers test both before using it. With ids 1000, 1002 and 1005, a search for 1003 gives 1005,
// which is also where 1003 has to be inserted to keep the order.
std::vector<CVEPropList::Prop>::iterator CVEPropList::LowerBound(int nPropID)
{
  return std::lower_bound(m_props.begin(), m_props.end(), nPropID,
                          [](const Prop& p, int id) { return p.nPropID < id; });
}

std::vector<CVEPropList::Prop>::const_iterator CVEPropList::LowerBound(int nPropID) const
{
  return std::lower_bound(m_props.begin(), m_props.end(), nPropID,
                          [](const Prop& p, int id) { return p.nPropID < id; });
}

const std::vector<VEP_CUST_PROP>& CVEPropList::Cust() const
{
  // One shared empty list stands in for a null m_pCust, so counting and comparing need no null
  // test and allocate nothing.
  static const std::vector<VEP_CUST_PROP> none;
  return m_pCust ? *m_pCust : none;
}

std::vector<VEP_CUST_PROP>& CVEPropList::CustForWrite()
{
  if (!m_pCust)
    m_pCust = std::make_unique<std::vector<VEP_CUST_PROP>>();
  return *m_pCust;
}

std::unique_ptr<std::vector<VEP_CUST_PROP>> CVEPropList::CopyCust(const CVEPropList& src)
{
  // A list emptied by RemoveProp is copied as null, so the copy does not carry an allocation for
  // nothing.
  return src.m_pCust && !src.m_pCust->empty() ? std::make_unique<std::vector<VEP_CUST_PROP>>(*src.m_pCust) : nullptr;
}

VEP_CUST_PROP* CVEPropList::FindCust(int nPropID)
{
  if (!m_pCust)
    return nullptr;
  for (VEP_CUST_PROP& c : *m_pCust)
    if (c.nPropID == nPropID)
      return &c;
  return nullptr;
}

const VEP_CUST_PROP* CVEPropList::FindCustProp(int nPropID) const
{
  // The cast is sound because FindCust changes nothing, and the entry goes out as const again.
  return const_cast<CVEPropList*>(this)->FindCust(nPropID);
}

const VE_VALUE* CVEPropList::FindProp(int nPropID) const
{
  // Binary search in the ordinary part first, then a linear walk through the custom entries. The
  // order cannot change the answer, because an id is in one part only.
  auto it = LowerBound(nPropID);
  if (it != m_props.end() && it->nPropID == nPropID)
    return &it->value;
  const VEP_CUST_PROP* c = FindCustProp(nPropID);
  return c ? &c->value : nullptr;
}

int CVEPropList::PutPropValue(int nPropID, const VE_VALUE& value)
{
  if (value.IsEmpty())
    return 0;
  // The custom entries must be tried first: inserting into m_props an id that is already custom
  // would put it in both parts, and FindProp would then no longer see the custom value.
  if (VEP_CUST_PROP* c = FindCust(nPropID)) {
    c->value = value;
    return 1;
  }
  auto it = LowerBound(nPropID);
  if (it != m_props.end() && it->nPropID == nPropID)
    it->value = value;
  else
    m_props.insert(it, Prop{nPropID, value});
  return 1;
}

int CVEPropList::GetPropValue(VE_VALUE& value, int nPropID) const
{
  const VE_VALUE* v = FindProp(nPropID);
  if (!v)
    return 0;
  value = *v;
  return 1;
}

BOOL CVEPropList::GetPropBoolValue(int nPropID, BOOL& b) const
{
  // An absent id and a value that does not convert look the same to the caller; HasProp tells them
  // apart.
  const VE_VALUE* v = FindProp(nPropID);
  return v ? v->TryGetBool(b) : FALSE;
}

BOOL CVEPropList::GetPropIntValue(int nPropID, int& n) const
{
  const VE_VALUE* v = FindProp(nPropID);
  return v ? v->TryGetInt(n) : FALSE;
}

BOOL CVEPropList::GetPropUIntValue(int nPropID, UINT& u) const
{
  const VE_VALUE* v = FindProp(nPropID);
  return v ? v->TryGetUInt(u) : FALSE;
}

BOOL CVEPropList::GetPropDoubleValue(int nPropID, double& d) const
{
  const VE_VALUE* v = FindProp(nPropID);
  return v ? v->TryGetDouble(d) : FALSE;
}

BOOL CVEPropList::GetPropColorValue(int nPropID, COLORREF& c) const
{
  const VE_VALUE* v = FindProp(nPropID);
  return v ? v->TryGetColor(c) : FALSE;
}

BOOL CVEPropList::GetPropStringValue(int nPropID, CString& s) const
{
  const VE_VALUE* v = FindProp(nPropID);
  return v ? v->TryGetString(s) : FALSE;
}

BOOL CVEPropList::RemoveProp(int nPropID)
{
  auto it = LowerBound(nPropID);
  if (it != m_props.end() && it->nPropID == nPropID) {
    // Done after one erase, since the id cannot be in the custom list as well.
    m_props.erase(it);
    return TRUE;
  }
  if (!m_pCust)
    return FALSE;
  auto c = std::find_if(m_pCust->begin(), m_pCust->end(), [&](const VEP_CUST_PROP& p) { return p.nPropID == nPropID; });
  if (c == m_pCust->end())
    return FALSE;
  // The list may now be empty but not null; Cust() and CopyCust treat both alike.
  m_pCust->erase(c);
  return TRUE;
}

void CVEPropList::RemoveAll()
{
  m_props.clear();
  m_pCust.reset();
}

BOOL CVEPropList::AddCustProp(const VEP_CUST_PROP& prop)
{
  if (prop.value.IsEmpty() || FindCust(prop.nPropID))
    return FALSE;
  auto it = LowerBound(prop.nPropID);
  if (it != m_props.end() && it->nPropID == prop.nPropID) {
    // The entry takes the held value, not the default in prop: if 2190 is held as 5 and is added
    // with default 0, the entry reads 5. Filling the custom list leaves m_props alone, so the
    // iterator is still good for the erase that ends the double presence.
    VEP_CUST_PROP moved(prop.nPropID, VE_VALUE(), prop.strName);
    moved.value = std::move(it->value);
    CustForWrite().push_back(std::move(moved));
    m_props.erase(it);
    return TRUE;
  }
  CustForWrite().push_back(prop);
  return TRUE;
}

void CVEPropList::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD>(m_props.size()));
    for (Prop& p : m_props) {
      ar << p.nPropID;
      p.value.Serialize(ar);
    }
    // Written even when there are no custom entries, as 0, because loading reads a second count
    // unconditionally.
    ar.WriteCount(static_cast<DWORD>(Cust().size()));
    if (m_pCust)
      for (VEP_CUST_PROP& c : *m_pCust) {
        ar << c.nPropID;
        c.value.Serialize(ar);
        ar << c.strName;
      }
    return;
  }

  // Read into new lists, so that a bad record leaves this one as it was.
  std::vector<Prop> props;
  DWORD n = ar.ReadCount(kMinPropBytes);
  props.reserve(n);
  for (DWORD i = 0; i < n; ++i) {
    int id;
    ar >> id;
    // Ids must rise strictly, so 1000, 1002, 1002 is refused. LowerBound depends on this order,
    // and nothing sorts the list after loading.
    if (!props.empty() && id <= props.back().nPropID)
      ar.ThrowException(CArchiveException::badFormat);
    props.push_back(Prop{id, VE_VALUE()});
    props.back().value.Serialize(ar);
    // Keeps the rule of PutPropValue and AddCustProp that no property holds an empty value.
    if (props.back().value.IsEmpty())
      ar.ThrowException(CArchiveException::badFormat);
  }

  std::vector<VEP_CUST_PROP> cust;
  DWORD nCust = ar.ReadCount(kMinCustPropBytes);
  cust.reserve(nCust);
  for (DWORD i = 0; i < nCust; ++i) {
    cust.emplace_back();
    VEP_CUST_PROP& c = cust.back();
    ar >> c.nPropID;
    c.value.Serialize(ar);
    ar >> c.strName;
    if (c.value.IsEmpty())
      ar.ThrowException(CArchiveException::badFormat);
  }
  // Each id once across both parts; sorting a copy keeps a hostile count from costing n².
  if (!cust.empty()) {
    std::vector<int> ids;
    ids.reserve(cust.size());
    for (const VEP_CUST_PROP& c : cust)
      ids.push_back(c.nPropID);
    std::sort(ids.begin(), ids.end());
    // Both id lists are ascending, so this iterator only moves forward and one pass finds a clash.
    // With ordinary ids 1000 and 1005 and custom ids 1002 and 1005, it stops at 1005 for 1002,
    // finds no match, then meets 1005 and throws.
    auto ordinary = props.begin();
    for (size_t i = 0; i < ids.size(); ++i) {
      while (ordinary != props.end() && ordinary->nPropID < ids[i])
        ++ordinary;
      bool repeated = i > 0 && ids[i] == ids[i - 1];
      if (repeated || (ordinary != props.end() && ordinary->nPropID == ids[i]))
        ar.ThrowException(CArchiveException::badFormat);
    }
  }

  // The last allocation comes before the members are touched; the swap and the pointer move after
  // it cannot throw, so the list changes completely or not at all.
  auto pCust = cust.empty() ? nullptr : std::make_unique<std::vector<VEP_CUST_PROP>>(std::move(cust));
  m_props.swap(props);
  m_pCust = std::move(pCust);
}
