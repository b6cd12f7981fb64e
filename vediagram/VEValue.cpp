// VEValue.cpp: copying, converting, comparing and archiving VE_VALUE.

#include "vediagram/VEValue.h"

#include "platform/Archive.h"

#include <bit>
#include <cstdint>

// Gives VE_VALUE its copying, converting reads, comparison and archive format. The type tag
// decides which union member is live, so each path tests it before touching m_bits, m_d or m_pStr.
// A string value owns its CString on the heap: copies allocate their own, moves take the pointer
// and leave the source empty, and SetScalar frees the old text when a value changes type.
// Serialize builds on the same setters when it loads.
VE_VALUE::VE_VALUE(const VE_VALUE& v) : m_type(v.m_type)
{
  if (m_type == VE_VT_STRING)
    m_pStr = new CString(*v.m_pStr);
  else if (m_type == VE_VT_DOUBLE)
    m_d = v.m_d;
  else
    m_bits = v.m_bits;
}

VE_VALUE::VE_VALUE(VE_VALUE&& v) noexcept : m_type(v.m_type)
{
  if (m_type == VE_VT_STRING) {
    m_pStr = v.m_pStr;
    // Without this retagging both values would delete the same CString in their destructors.
    v.m_type = VE_VT_EMPTY;
    v.m_bits = 0;
  }
  else if (m_type == VE_VT_DOUBLE)
    m_d = v.m_d;
  else
    m_bits = v.m_bits;
}

VE_VALUE& VE_VALUE::operator=(const VE_VALUE& v)
{
  if (this == &v)
    return *this;
  if (v.m_type == VE_VT_STRING) {
    // An existing string is assigned in place, which saves an allocation and keeps the tag as it
    // is.
    if (m_type == VE_VT_STRING) {
      *m_pStr = *v.m_pStr;
    } else {
      m_pStr = new CString(*v.m_pStr);  // may throw; *this is still intact
      m_type = VE_VT_STRING;
    }
    return *this;
  }
  SetScalar(v.m_type);
  if (m_type == VE_VT_DOUBLE)
    m_d = v.m_d;
  else
    m_bits = v.m_bits;
  return *this;
}

VE_VALUE& VE_VALUE::operator=(VE_VALUE&& v) noexcept
{
  if (this == &v)
    return *this;
  if (v.m_type == VE_VT_STRING) {
    // Frees any text held so far; the stolen pointer must be stored right after, since the tag
    // already says string.
    SetScalar(VE_VT_STRING);
    m_pStr = v.m_pStr;
    v.m_type = VE_VT_EMPTY;
    v.m_bits = 0;
    return *this;
  }
  SetScalar(v.m_type);
  if (m_type == VE_VT_DOUBLE)
    m_d = v.m_d;
  else
    m_bits = v.m_bits;
  return *this;
}

void VE_VALUE::SetString(const CString& s)
{
  if (m_type == VE_VT_STRING) {
    *m_pStr = s;
    return;
  }
  m_pStr = new CString(s);
  m_type = VE_VT_STRING;
}

void VE_VALUE::Clear() noexcept
{
  SetScalar(VE_VT_EMPTY);
  m_bits = 0;
}

BOOL VE_VALUE::TryGetBool(BOOL& b) const
{
  if (!IsIntegerKind())
    return FALSE;
  b = m_bits != 0 ? TRUE : FALSE;
  return TRUE;
}

BOOL VE_VALUE::TryGetInt(int& n) const
{
  if (!IsIntegerKind())
    return FALSE;
  n = static_cast<int>(m_bits);
  return TRUE;
}

BOOL VE_VALUE::TryGetUInt(UINT& u) const
{
  if (!IsIntegerKind())
    return FALSE;
  u = m_bits;
  return TRUE;
}

BOOL VE_VALUE::TryGetColor(COLORREF& c) const
{
  if (!IsIntegerKind())
    return FALSE;
  c = m_bits;
  return TRUE;
}

BOOL VE_VALUE::TryGetDouble(double& d) const
{
  switch (m_type) {
  case VE_VT_DOUBLE: d = m_d; return TRUE;
  case VE_VT_BOOL:
  // The cast to int restores the sign: bits 0xFFFFFFFF give -1.0 here, but 4294967295.0 in the
  // unsigned case below.
  case VE_VT_INT: d = static_cast<int>(m_bits); return TRUE;
  case VE_VT_UINT:
  case VE_VT_COLOR: d = m_bits; return TRUE;
  default: return FALSE;
  }
}

BOOL VE_VALUE::TryGetString(CString& s) const
{
  if (m_type != VE_VT_STRING)
    return FALSE;
  s = *m_pStr;
  return TRUE;
}

const CString& VE_VALUE::GetString() const
{
  static const CString empty;
  // For a string the reference points into this value, so it lasts only until the value is changed
  // or destroyed.
  return m_type == VE_VT_STRING ? *m_pStr : empty;
}

bool operator==(const VE_VALUE& a, const VE_VALUE& b)
{
  // Tested before the tags, so that an INT 1 equals a BOOL TRUE although their types differ.
  if (a.IsIntegerKind() || b.IsIntegerKind())
    return a.IsIntegerKind() && b.IsIntegerKind() && a.m_bits == b.m_bits;
  if (a.m_type != b.m_type)
    return false;
  switch (a.m_type) {
  case VE_VT_EMPTY: return true;
  case VE_VT_STRING: return *a.m_pStr == *b.m_pStr;
  default: return std::bit_cast<std::uint64_t>(a.m_d) == std::bit_cast<std::uint64_t>(b.m_d);
  }
}

void VE_VALUE::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << static_cast<BYTE>(m_type);
    switch (m_type) {
    case VE_VT_EMPTY: break;
    case VE_VT_STRING: ar << *m_pStr; break;
    case VE_VT_DOUBLE: ar << m_d; break;
    default: ar << m_bits; break;
    }
    return;
  }

  BYTE tag;
  ar >> tag;
  switch (tag) {
  case VE_VT_EMPTY: Clear(); break;
  case VE_VT_STRING: {
    CString s;
    ar >> s;
    *this = VE_VALUE(std::move(s));
    break;
  }
  case VE_VT_DOUBLE: {
    double d;
    ar >> d;
    SetDouble(d);
    break;
  }
  case VE_VT_INT:
  case VE_VT_BOOL:
  case VE_VT_UINT:
  case VE_VT_COLOR: {
    DWORD bits;
    ar >> bits;
    // A BOOL other than 0 or 1 was not written by us.
    if (tag == VE_VT_BOOL && bits > 1)
      ar.ThrowException(CArchiveException::badFormat);
    // Reached only after the bits were read and checked, so a read that throws leaves the old
    // value in place.
    SetScalar(static_cast<VE_VALUE_TYPE>(tag));
    m_bits = bits;
    break;
  }
  default: ar.ThrowException(CArchiveException::badFormat);
  }
}
