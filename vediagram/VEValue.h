#pragma once
// VEValue.h: VE_VALUE, the typed value through which shape properties are read and written.

#include "platform/CString.h"
#include "platform/Types.h"

#include <new>
#include <utility>

class CArchive;

/// Type tags of VE_VALUE. The numbers are stored in archives, so they never change.
enum VE_VALUE_TYPE : BYTE
{
  VE_VT_EMPTY = 0,  ///< no value; never stored as a property
  VE_VT_STRING = 1,
  VE_VT_INT = 2,
  VE_VT_BOOL = 3,
  VE_VT_UINT = 4,
  VE_VT_DOUBLE = 5,
  VE_VT_COLOR = 6,  ///< COLORREF
};

/// A typed value: empty, BOOL, int, uint, double, colour or string.
///
/// Built on the stack and handed to a property call:
///   VE_VALUE v;  v.SetColor(RGB(255, 0, 0));  pShape->PutPropValue(P_ID_BK_COLOR, v);
/// The constructors from int, UINT, double and text allow PutPropValue(P_ID_LINE_WIDTH, 1).
/// BOOL is int and COLORREF is UINT in C++, so PutPropValue(id, TRUE) stores an int and
/// PutPropValue(id, RGB(...)) a uint; both read and compare as the BOOL or colour would.
/// SetBool and SetColor (or Bool() and Color()) give the exact tag.
///
/// Reading converts within the integer kinds and widens them to double; nothing else:
/// - the integer kinds (BOOL, int, uint, colour) read as one another by their 32-bit
///   pattern, so an int -1 reads as uint 0xFFFFFFFF; read as BOOL, any non-zero is TRUE;
/// - the integer kinds also read as double (uint and colour as unsigned values);
/// - a double reads only as a double (no silent rounding), a string only as a string, an
///   empty value as nothing.
/// A read that does not convert fails and leaves its out value alone.
class VE_VALUE
{
public:
  VE_VALUE() noexcept : m_type(VE_VT_EMPTY), m_bits(0) {}
  VE_VALUE(int n) noexcept : m_type(VE_VT_INT), m_bits(static_cast<DWORD>(n)) {}
  VE_VALUE(UINT u) noexcept : m_type(VE_VT_UINT), m_bits(u) {}
  VE_VALUE(double d) noexcept : m_type(VE_VT_DOUBLE), m_d(d) {}
  VE_VALUE(const char* psz) : m_type(VE_VT_STRING), m_pStr(new CString(psz)) {}
  VE_VALUE(const CString& s) : m_type(VE_VT_STRING), m_pStr(new CString(s)) {}
  VE_VALUE(CString&& s) : m_type(VE_VT_STRING), m_pStr(new CString(std::move(s))) {}

  VE_VALUE(const VE_VALUE& v);
  VE_VALUE(VE_VALUE&& v) noexcept;
  VE_VALUE& operator=(const VE_VALUE& v);
  VE_VALUE& operator=(VE_VALUE&& v) noexcept;
  ~VE_VALUE() { Clear(); }

  static VE_VALUE Bool(BOOL b) { VE_VALUE v; v.SetBool(b); return v; }
  static VE_VALUE Color(COLORREF c) { VE_VALUE v; v.SetColor(c); return v; }

  VE_VALUE_TYPE GetType() const { return m_type; }
  BOOL IsEmpty() const { return m_type == VE_VT_EMPTY; }

  /// Each setter gives the value its type as well. A BOOL is kept as TRUE or FALSE.
  void SetBool(BOOL b) { SetScalar(VE_VT_BOOL); m_bits = b ? TRUE : FALSE; }
  void SetInt(int n) { SetScalar(VE_VT_INT); m_bits = static_cast<DWORD>(n); }
  void SetUInt(UINT u) { SetScalar(VE_VT_UINT); m_bits = u; }
  void SetDouble(double d) { SetScalar(VE_VT_DOUBLE); m_d = d; }
  void SetColor(COLORREF c) { SetScalar(VE_VT_COLOR); m_bits = c; }
  void SetString(const CString& s);
  /// Back to empty.
  void Clear() noexcept;

  /// Converting reads (see the class comment); FALSE, and the out value untouched, when
  /// the value does not read as that type.
  BOOL TryGetBool(BOOL& b) const;
  BOOL TryGetInt(int& n) const;
  BOOL TryGetUInt(UINT& u) const;
  BOOL TryGetDouble(double& d) const;
  BOOL TryGetColor(COLORREF& c) const;
  BOOL TryGetString(CString& s) const;

  /// The same reads with a fallback: FALSE, 0, 0.0 or the empty string when the value
  /// does not convert.
  BOOL GetBool() const { BOOL b = FALSE; TryGetBool(b); return b; }
  int GetInt() const { int n = 0; TryGetInt(n); return n; }
  UINT GetUInt() const { UINT u = 0; TryGetUInt(u); return u; }
  double GetDouble() const { double d = 0.0; TryGetDouble(d); return d; }
  COLORREF GetColor() const { COLORREF c = 0; TryGetColor(c); return c; }
  /// The text of a string value; an empty string for any other type.
  const CString& GetString() const;

  /// Same kind and same value. The integer kinds (BOOL, int, uint, colour) are one kind,
  /// compared by their 32-bit value: BOOL is int and COLORREF is UINT in C++, so the tag a
  /// value gets depends on how a caller wrote it, not on what it means (the tag itself is
  /// kept and stored). Doubles compare by their bits, so a NaN equals its copy and 0.0 is
  /// not -0.0.
  friend bool operator==(const VE_VALUE& a, const VE_VALUE& b);

  /// Stores the type tag (one byte), then the value: 4 bytes for the integer kinds, 8 for a
  /// double, an archive string for text, nothing for empty. Loading refuses an unknown tag
  /// with CArchiveException::badFormat.
  void Serialize(CArchive& ar);

private:
  bool IsIntegerKind() const
  {
    return m_type == VE_VT_BOOL || m_type == VE_VT_INT || m_type == VE_VT_UINT || m_type == VE_VT_COLOR;
  }
  void SetScalar(VE_VALUE_TYPE t) noexcept
  {
    if (m_type == VE_VT_STRING)
      delete m_pStr;
    m_type = t;
  }

  VE_VALUE_TYPE m_type;
  union
  {
    DWORD m_bits;  ///< the integer kinds: BOOL, int, uint, colour
    double m_d;
    /// Owned, while m_type is VE_VT_STRING. Text lives apart so that the many scalar
    /// properties of a shape take 16 bytes each, not the size of a string.
    CString* m_pStr;
  };
};
