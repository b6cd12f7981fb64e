// RegistryKeyHolder.cpp: typed values, the key and value functions and the key holder.

#include "common/RegistryKeyHolder.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

bool IsTextType(int type)
{
  return type == static_cast<int>(REG_SZ) || type == static_cast<int>(REG_EXPAND_SZ) ||
         type == static_cast<int>(REG_LINK) || type == static_cast<int>(REG_MULTI_SZ);
}

bool IsBufferType(int type)
{
  return IsTextType(type) || type == static_cast<int>(REG_BINARY);
}

/// The strings of a REG_MULTI_SZ buffer, never reading past its size.
std::vector<std::string_view> SplitMulti(const void* pData, UINT nSize)
{
  std::vector<std::string_view> out;
  const char* p = static_cast<const char*>(pData);
  const char* end = p + nSize;
  while (p < end) {
    const char* z = static_cast<const char*>(std::memchr(p, 0, static_cast<size_t>(end - p)));
    const char* stop = z ? z : end;
    if (stop == p)
      break;  // the empty string that ends the list
    out.emplace_back(p, static_cast<size_t>(stop - p));
    p = z ? z + 1 : end;
  }
  return out;
}

char* DupString(std::string_view s)
{
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p) {
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = 0;
  }
  return p;
}

void FreeStrings(char** pp, size_t n)
{
  for (size_t i = 0; i < n; ++i) {
    std::free(pp[i]);
    pp[i] = nullptr;
  }
}

/// Opens or creates the sub key for one call and closes it at the end; without a sub key
/// the caller's key is used as it is.
class ScopedSubKey
{
public:
  enum Mode { Read, Write, Delete };
  ScopedSubKey(HKEY hKey, LPCSTR pszSubKey, Mode mode)
  {
    if (!pszSubKey) {
      m_hKey = hKey;
      return;
    }
    if (!hKey)
      return;
    m_bOwned = true;
    if (mode == Write)
      m_hKey = RegistryCreateKey(hKey, pszSubKey, KEY_WRITE);
    else
      m_hKey = RegistryOpenKey(hKey, pszSubKey, mode == Read ? KEY_READ : KEY_READ | KEY_WRITE);
  }
  ~ScopedSubKey()
  {
    if (m_bOwned)
      RegistryCloseKey(m_hKey);
  }
  ScopedSubKey(const ScopedSubKey&) = delete;
  ScopedSubKey& operator=(const ScopedSubKey&) = delete;
  HKEY Get() const { return m_hKey; }

private:
  HKEY m_hKey = nullptr;
  bool m_bOwned = false;
};

BOOL SetRaw(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, DWORD type, const void* pData, DWORD nSize)
{
  ScopedSubKey key(hKey, pszSubKey, ScopedSubKey::Write);
  if (!key.Get())
    return FALSE;
  return RegSetValueExA(key.Get(), pszName, 0, type, static_cast<const BYTE*>(pData), nSize) == ERROR_SUCCESS;
}

/// The process-wide value enumeration.
struct EnumState
{
  DWORD nValues = 0;
  DWORD nNameCapacity = 0;
  DWORD nNext = 0;
  std::vector<char> name;
};
EnumState g_enum;

BOOL EnumRead(HKEY hKey, DWORD index, char** ppName, CRegistryValue* pValue)
{
  DWORD cch = g_enum.nNameCapacity;
  if (RegEnumValueA(hKey, index, g_enum.name.data(), &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return FALSE;
  if (ppName)
    *ppName = g_enum.name.data();
  return pValue ? RegistryQueryValue(hKey, nullptr, g_enum.name.data(), pValue) : TRUE;
}

} // namespace

// ---- CRegistryValue ----

int CRegistryValue::Free()
{
  int old = m_nType;
  std::free(m_pData);
  m_pData = nullptr;
  m_nSize = 0;
  m_dwValue = 0;
  m_nType = 0;
  return old;
}

void CRegistryValue::AdoptBuffer(int nType, void* pData, UINT nSize)
{
  Free();
  m_nType = nType;
  m_pData = pData;
  m_nSize = nSize;
}

BOOL CRegistryValue::SetBuffer(int nType, const void* pData, UINT nSize)
{
  // Copied before the old buffer goes, in case pData points into it. malloc(0) may give
  // NULL; one byte keeps "no buffer" meaning "empty record".
  void* p = std::malloc(nSize ? nSize : 1);
  if (!p) {
    Free();
    return FALSE;
  }
  if (nSize)
    std::memcpy(p, pData, nSize);
  AdoptBuffer(nType, p, nSize);
  return TRUE;
}

BOOL CRegistryValue::GetDWord(DWORD* pValue) const
{
  if (m_nType != static_cast<int>(REG_DWORD) || !pValue)
    return FALSE;
  *pValue = m_dwValue;
  return TRUE;
}

BOOL CRegistryValue::GetBinary(void* pBuffer, UINT nCapacity) const
{
  if (m_nType != static_cast<int>(REG_BINARY) || nCapacity < m_nSize || (!pBuffer && m_nSize))
    return FALSE;
  if (m_nSize)
    std::memcpy(pBuffer, m_pData, m_nSize);
  return TRUE;
}

BOOL CRegistryValue::GetBinaryAlloc(void** ppOut, int* pSize) const
{
  if (m_nType != static_cast<int>(REG_BINARY) || !ppOut)
    return FALSE;
  void* p = std::malloc(m_nSize ? m_nSize : 1);
  if (!p)
    return FALSE;
  if (m_nSize)
    std::memcpy(p, m_pData, m_nSize);
  *ppOut = p;
  if (pSize)
    *pSize = static_cast<int>(m_nSize);
  return TRUE;
}

BOOL CRegistryValue::GetString(char* pBuffer, UINT nCapacity) const
{
  if (!IsTextType(m_nType) || !pBuffer || nCapacity <= m_nSize)
    return FALSE;
  if (m_nSize)
    std::memcpy(pBuffer, m_pData, m_nSize);
  pBuffer[m_nSize] = 0;
  return TRUE;
}

BOOL CRegistryValue::GetStringAlloc(char** ppOut, int* pSize) const
{
  if (!IsTextType(m_nType) || !ppOut)
    return FALSE;
  char* p = static_cast<char*>(std::malloc(m_nSize + 1));
  if (!p)
    return FALSE;
  if (m_nSize)
    std::memcpy(p, m_pData, m_nSize);
  p[m_nSize] = 0;
  *ppOut = p;
  if (pSize)
    *pSize = static_cast<int>(m_nSize);
  return TRUE;
}

BOOL CRegistryValue::GetMultiString(char** ppArray, UINT nCapacity) const
{
  if (m_nType != static_cast<int>(REG_MULTI_SZ))
    return FALSE;
  std::vector<std::string_view> parts = SplitMulti(m_pData, m_nSize);
  if (parts.size() > nCapacity || (!ppArray && !parts.empty()))
    return FALSE;
  for (size_t i = 0; i < parts.size(); ++i) {
    ppArray[i] = DupString(parts[i]);
    if (!ppArray[i]) {
      FreeStrings(ppArray, i);
      return FALSE;
    }
  }
  return TRUE;
}

BOOL CRegistryValue::GetMultiStringAlloc(char*** pppOut, int* pCount) const
{
  if (m_nType != static_cast<int>(REG_MULTI_SZ) || !pppOut)
    return FALSE;
  std::vector<std::string_view> parts = SplitMulti(m_pData, m_nSize);
  char** pp = nullptr;
  if (!parts.empty()) {
    pp = static_cast<char**>(std::calloc(parts.size(), sizeof(char*)));
    if (!pp || !GetMultiString(pp, static_cast<UINT>(parts.size()))) {
      std::free(pp);
      return FALSE;
    }
  }
  *pppOut = pp;
  if (pCount)
    *pCount = static_cast<int>(parts.size());
  return TRUE;
}

BOOL CRegistryValue::GetCString(CString& str) const
{
  if (!IsTextType(m_nType))
    return FALSE;
  const char* p = static_cast<const char*>(m_pData);
  const void* z = m_nSize ? std::memchr(p, 0, m_nSize) : nullptr;
  str = CString(p, z ? static_cast<int>(static_cast<const char*>(z) - p) : static_cast<int>(m_nSize));
  return TRUE;
}

BOOL CRegistryValue::GetCStringArray(CStringArray& array) const
{
  if (m_nType != static_cast<int>(REG_MULTI_SZ))
    return FALSE;
  array.RemoveAll();
  for (std::string_view s : SplitMulti(m_pData, m_nSize))
    array.Add(CString(s));
  return TRUE;
}

BOOL CRegistryValue::SetDWord(DWORD dwValue)
{
  Free();
  m_nType = static_cast<int>(REG_DWORD);
  m_dwValue = dwValue;
  return TRUE;
}

BOOL CRegistryValue::SetBinary(const void* pData, UINT nSize)
{
  if (!pData && nSize) {
    Free();
    return FALSE;
  }
  return SetBuffer(static_cast<int>(REG_BINARY), pData, nSize);
}

BOOL CRegistryValue::SetString(const char* pszText)
{
  if (!pszText) {
    Free();
    return FALSE;
  }
  return SetBuffer(static_cast<int>(REG_SZ), pszText, static_cast<UINT>(std::strlen(pszText) + 1));
}

namespace {

std::string BuildMulti(const std::vector<std::string_view>& texts)
{
  std::string buf;
  for (std::string_view t : texts) {
    if (t.empty())
      continue;
    buf.append(t);
    buf.push_back(0);
  }
  buf.push_back(0);
  if (buf.size() == 1)
    buf.push_back(0);  // an empty list is two zeros
  return buf;
}

} // namespace

BOOL CRegistryValue::SetMultiString(char** ppTexts, int nCount)
{
  if (nCount < 0 || (nCount > 0 && !ppTexts)) {
    Free();
    return FALSE;
  }
  std::vector<std::string_view> texts;
  for (int i = 0; i < nCount; ++i)
    if (ppTexts[i])
      texts.emplace_back(ppTexts[i]);
  std::string buf = BuildMulti(texts);
  return SetBuffer(static_cast<int>(REG_MULTI_SZ), buf.data(), static_cast<UINT>(buf.size()));
}

BOOL CRegistryValue::SetCStringArray(const CStringArray& array)
{
  std::vector<std::string_view> texts;
  for (const CString& s : array)
    texts.emplace_back(s.Str());
  std::string buf = BuildMulti(texts);
  return SetBuffer(static_cast<int>(REG_MULTI_SZ), buf.data(), static_cast<UINT>(buf.size()));
}

// ---- record functions ----

BOOL RegistryValueInit(CRegistryValue* p) { return p ? (p->Init(), TRUE) : FALSE; }
int RegistryValueFree(CRegistryValue* p) { return p ? p->Free() : 0; }
BOOL RegistryValueGetDWord(const CRegistryValue* p, DWORD* pOut) { return p && p->GetDWord(pOut); }
BOOL RegistryValueGetBinary(const CRegistryValue* p, void* b, UINT n) { return p && p->GetBinary(b, n); }
BOOL RegistryValueGetBinaryAlloc(const CRegistryValue* p, void** o, int* s) { return p && p->GetBinaryAlloc(o, s); }
BOOL RegistryValueGetString(const CRegistryValue* p, char* b, UINT n) { return p && p->GetString(b, n); }
BOOL RegistryValueGetStringAlloc(const CRegistryValue* p, char** o, int* s) { return p && p->GetStringAlloc(o, s); }
BOOL RegistryValueGetMultiString(const CRegistryValue* p, char** a, UINT n) { return p && p->GetMultiString(a, n); }
BOOL RegistryValueGetMultiStringAlloc(const CRegistryValue* p, char*** o, int* c)
{
  return p && p->GetMultiStringAlloc(o, c);
}
BOOL RegistryValueGetCString(const CRegistryValue* p, CString& s) { return p && p->GetCString(s); }
BOOL RegistryValueGetCStringArray(const CRegistryValue* p, CStringArray& a) { return p && p->GetCStringArray(a); }
BOOL RegistryValueSetDWord(CRegistryValue* p, DWORD v) { return p && p->SetDWord(v); }
BOOL RegistryValueSetBinary(CRegistryValue* p, const void* d, UINT n) { return p && p->SetBinary(d, n); }
BOOL RegistryValueSetString(CRegistryValue* p, const char* s) { return p && p->SetString(s); }
BOOL RegistryValueSetMultiString(CRegistryValue* p, char** t, int n) { return p && p->SetMultiString(t, n); }
BOOL RegistryValueSetCStringArray(CRegistryValue* p, const CStringArray& a) { return p && p->SetCStringArray(a); }

// ---- keys ----

HKEY RegistryConnect(LPCSTR, HKEY)
{
  return nullptr;
}

HKEY RegistryOpenKey(HKEY hKey, LPCSTR pszSubKey, REGSAM access)
{
  HKEY h = nullptr;
  return RegOpenKeyExA(hKey, pszSubKey, 0, access, &h) == ERROR_SUCCESS ? h : nullptr;
}

HKEY RegistryCreateKey(HKEY hKey, LPCSTR pszSubKey, REGSAM access)
{
  HKEY h = nullptr;
  LONG r = RegCreateKeyExA(hKey, pszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &h, nullptr);
  return r == ERROR_SUCCESS ? h : nullptr;
}

void RegistryCloseKey(HKEY hKey)
{
  if (hKey)
    RegCloseKey(hKey);
}

// ---- queries ----

BOOL RegistryQueryValue(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, CRegistryValue* pValue)
{
  if (!pValue)
    return FALSE;
  ScopedSubKey key(hKey, pszSubKey, ScopedSubKey::Read);
  if (!key.Get())
    return FALSE;
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key.Get(), pszName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return FALSE;
  if (IsBufferType(static_cast<int>(type))) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
      return FALSE;
    DWORD type2 = 0;
    if (RegQueryValueExA(key.Get(), pszName, nullptr, &type2, static_cast<BYTE*>(p), &size) != ERROR_SUCCESS ||
        type2 != type) {
      std::free(p);
      return FALSE;
    }
    pValue->AdoptBuffer(static_cast<int>(type), p, size);
    return TRUE;
  }
  if (type == REG_DWORD) {
    DWORD v = 0, cb = sizeof v, type2 = 0;
    if (RegQueryValueExA(key.Get(), pszName, nullptr, &type2, reinterpret_cast<BYTE*>(&v), &cb) != ERROR_SUCCESS ||
        type2 != REG_DWORD || cb != sizeof v)
      return FALSE;
    pValue->SetDWord(v);
    return TRUE;
  }
  return FALSE;
}

BOOL RegistryQueryDWord(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, DWORD* pOut)
{
  CRegistryValue v;
  return RegistryQueryValue(hKey, pszSubKey, pszName, &v) && v.GetDWord(pOut);
}

BOOL RegistryQueryBinary(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, void* pBuffer, UINT nCapacity)
{
  CRegistryValue v;
  return RegistryQueryValue(hKey, pszSubKey, pszName, &v) && v.GetBinary(pBuffer, nCapacity);
}

BOOL RegistryQueryBinaryAlloc(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, void** ppOut, int* pSize)
{
  CRegistryValue v;
  return RegistryQueryValue(hKey, pszSubKey, pszName, &v) && v.GetBinaryAlloc(ppOut, pSize);
}

BOOL RegistryQueryString(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, char* pBuffer, UINT nCapacity)
{
  CRegistryValue v;
  if (!pBuffer || !RegistryQueryValue(hKey, pszSubKey, pszName, &v) || !IsTextType(v.GetType()))
    return FALSE;
  const UINT size = v.GetSize();
  const char* p = static_cast<const char*>(v.GetData());
  const bool terminated = size > 0 && p[size - 1] == 0;
  const UINT needed = terminated ? size : size + 1;
  if (nCapacity < needed)
    return FALSE;
  std::memcpy(pBuffer, p, size);
  pBuffer[needed - 1] = 0;
  return TRUE;
}

BOOL RegistryQueryStringAlloc(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, char** ppOut, int* pSize)
{
  CRegistryValue v;
  return ppOut && RegistryQueryValue(hKey, pszSubKey, pszName, &v) && v.GetStringAlloc(ppOut, pSize);
}

BOOL RegistryQueryMultiString(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, char** ppArray, int nCapacity)
{
  CRegistryValue v;
  return nCapacity >= 0 && RegistryQueryValue(hKey, pszSubKey, pszName, &v) &&
         v.GetMultiString(ppArray, static_cast<UINT>(nCapacity));
}

BOOL RegistryQueryMultiStringAlloc(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, char*** pppOut, int* pCount)
{
  CRegistryValue v;
  return RegistryQueryValue(hKey, pszSubKey, pszName, &v) && v.GetMultiStringAlloc(pppOut, pCount);
}

BOOL RegistryQueryCString(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, CString& str)
{
  CRegistryValue v;
  if (RegistryQueryValue(hKey, pszSubKey, pszName, &v) && v.GetCString(str))
    return TRUE;
  str.Empty();
  return FALSE;
}

BOOL RegistryQueryCStringArray(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, CStringArray& array)
{
  CRegistryValue v;
  return RegistryQueryValue(hKey, pszSubKey, pszName, &v) && v.GetCStringArray(array);
}

// ---- writes ----

BOOL RegistrySetValue(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, const CRegistryValue* pValue)
{
  if (!pValue || pValue->GetType() == 0)
    return FALSE;
  if (pValue->GetType() == static_cast<int>(REG_DWORD)) {
    DWORD v = 0;
    pValue->GetDWord(&v);
    return RegistrySetDWord(hKey, pszSubKey, pszName, v);
  }
  return SetRaw(hKey, pszSubKey, pszName, static_cast<DWORD>(pValue->GetType()), pValue->GetData(),
                pValue->GetSize());
}

BOOL RegistrySetDWord(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, DWORD dwValue)
{
  return SetRaw(hKey, pszSubKey, pszName, REG_DWORD, &dwValue, sizeof dwValue);
}

BOOL RegistrySetBinary(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, const void* pData, int nSize)
{
  if (nSize < 0 || (!pData && nSize > 0))
    return FALSE;
  return SetRaw(hKey, pszSubKey, pszName, REG_BINARY, pData, static_cast<DWORD>(nSize));
}

BOOL RegistrySetString(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, const char* pszText)
{
  if (!pszText)
    return FALSE;
  return SetRaw(hKey, pszSubKey, pszName, REG_SZ, pszText, static_cast<DWORD>(std::strlen(pszText) + 1));
}

BOOL RegistrySetMultiString(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, char** ppTexts, int nCount)
{
  CRegistryValue v;
  return v.SetMultiString(ppTexts, nCount) && RegistrySetValue(hKey, pszSubKey, pszName, &v);
}

BOOL RegistrySetCStringArray(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, const CStringArray& array)
{
  CRegistryValue v;
  return v.SetCStringArray(array) && RegistrySetValue(hKey, pszSubKey, pszName, &v);
}

// ---- deletion and key information ----

BOOL RegistryDeleteSubKeys(HKEY hKey)
{
  DWORD nSubKeys = 0, nMaxLen = 0;
  if (RegQueryInfoKeyA(hKey, nullptr, nullptr, nullptr, &nSubKeys, &nMaxLen, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS)
    return FALSE;
  if (nSubKeys == 0)
    return TRUE;
  std::vector<char> name(nMaxLen + 1);
  for (DWORD i = nSubKeys; i-- > 0;) {
    if (RegEnumKeyA(hKey, i, name.data(), static_cast<DWORD>(name.size())) != ERROR_SUCCESS)
      return FALSE;
    HKEY hSub = RegistryOpenKey(hKey, name.data(), KEY_READ | KEY_WRITE);
    if (!hSub)
      return FALSE;
    BOOL ok = RegistryDeleteSubKeys(hSub);
    RegistryCloseKey(hSub);
    if (!ok || RegDeleteKeyA(hKey, name.data()) != ERROR_SUCCESS)
      return FALSE;
  }
  return TRUE;
}

BOOL RegistryDelete(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName)
{
  if (pszName) {
    ScopedSubKey key(hKey, pszSubKey, ScopedSubKey::Delete);
    return key.Get() && RegDeleteValueA(key.Get(), pszName) == ERROR_SUCCESS;
  }
  // Without a sub key this would empty hKey of its sub keys and then fail to delete hKey.
  if (!pszSubKey || !*pszSubKey)
    return FALSE;
  {
    ScopedSubKey key(hKey, pszSubKey, ScopedSubKey::Delete);
    if (!key.Get() || !RegistryDeleteSubKeys(key.Get()))
      return FALSE;
  }
  return RegDeleteKeyA(hKey, pszSubKey) == ERROR_SUCCESS;
}

BOOL RegistryQueryKeyInfo(HKEY hKey, LPCSTR pszSubKey, UINT* pSubKeys, UINT* pValues)
{
  DWORD nSubKeys = 0, nValues = 0;
  ScopedSubKey key(hKey, pszSubKey, ScopedSubKey::Read);
  BOOL ok = key.Get() && RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &nSubKeys, nullptr, nullptr,
                                          &nValues, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  if (!ok)
    nSubKeys = nValues = 0;
  if (pSubKeys)
    *pSubKeys = nSubKeys;
  if (pValues)
    *pValues = nValues;
  return ok;
}

// ---- value enumeration ----

BOOL RegistryEnumFirstValue(HKEY hKey, char** ppName, CRegistryValue* pValue)
{
  RegistryEnumEnd();
  DWORD nValues = 0, nMaxName = 0;
  if (RegQueryInfoKeyA(hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nValues, &nMaxName, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS ||
      nValues == 0)
    return FALSE;
  g_enum.nValues = nValues;
  g_enum.nNameCapacity = nMaxName + 1;
  g_enum.name.assign(g_enum.nNameCapacity, 0);
  g_enum.nNext = 1;
  return EnumRead(hKey, 0, ppName, pValue);
}

BOOL RegistryEnumNextValue(HKEY hKey, char** ppName, CRegistryValue* pValue)
{
  if (g_enum.name.empty() || g_enum.nNext >= g_enum.nValues)
    return FALSE;
  return EnumRead(hKey, g_enum.nNext++, ppName, pValue);
}

void RegistryEnumEnd()
{
  g_enum.name.clear();
  g_enum.name.shrink_to_fit();
  g_enum.nValues = g_enum.nNext = g_enum.nNameCapacity = 0;
}

// ---- CRegistryKeyHolder ----

void CRegistryKeyHolder::Attach(HKEY hKey)
{
  if (m_hKey != hKey)
    Close();
  m_hKey = hKey;
}

HKEY CRegistryKeyHolder::Connect(LPCSTR pszMachine, HKEY hKey)
{
  HKEY h = RegistryConnect(pszMachine, hKey);
  Close();
  m_hKey = h;
  return h;
}

// The new key is opened before the old one is closed, so the held key may serve as the parent.
HKEY CRegistryKeyHolder::Open(HKEY hKey, LPCSTR pszSubKey, REGSAM access)
{
  HKEY h = RegistryOpenKey(hKey, pszSubKey, access);
  Close();
  m_hKey = h;
  return h;
}

HKEY CRegistryKeyHolder::Create(HKEY hKey, LPCSTR pszSubKey, REGSAM access)
{
  HKEY h = RegistryCreateKey(hKey, pszSubKey, access);
  Close();
  m_hKey = h;
  return h;
}

void CRegistryKeyHolder::Close()
{
  RegistryCloseKey(m_hKey);
  m_hKey = nullptr;
}

// clang-format off
BOOL CRegistryKeyHolder::QueryValue(LPCSTR n, CRegistryValue* v) { return RegistryQueryValue(m_hKey, nullptr, n, v); }
BOOL CRegistryKeyHolder::QueryValue(LPCSTR s, LPCSTR n, CRegistryValue* v) { return RegistryQueryValue(m_hKey, s, n, v); }
BOOL CRegistryKeyHolder::QueryDWordValue(LPCSTR n, DWORD* o) { return RegistryQueryDWord(m_hKey, nullptr, n, o); }
BOOL CRegistryKeyHolder::QueryDWordValue(LPCSTR s, LPCSTR n, DWORD* o) { return RegistryQueryDWord(m_hKey, s, n, o); }
BOOL CRegistryKeyHolder::QueryBinaryValue(LPCSTR n, void* b, UINT c) { return RegistryQueryBinary(m_hKey, nullptr, n, b, c); }
BOOL CRegistryKeyHolder::QueryBinaryValue(LPCSTR s, LPCSTR n, void* b, UINT c) { return RegistryQueryBinary(m_hKey, s, n, b, c); }
BOOL CRegistryKeyHolder::QueryBinaryValueAlloc(LPCSTR n, void** o, int* z) { return RegistryQueryBinaryAlloc(m_hKey, nullptr, n, o, z); }
BOOL CRegistryKeyHolder::QueryBinaryValueAlloc(LPCSTR s, LPCSTR n, void** o, int* z) { return RegistryQueryBinaryAlloc(m_hKey, s, n, o, z); }
BOOL CRegistryKeyHolder::QueryStringValue(LPCSTR n, char* b, UINT c) { return RegistryQueryString(m_hKey, nullptr, n, b, c); }
BOOL CRegistryKeyHolder::QueryStringValue(LPCSTR s, LPCSTR n, char* b, UINT c) { return RegistryQueryString(m_hKey, s, n, b, c); }
BOOL CRegistryKeyHolder::QueryStringValueAlloc(LPCSTR n, char** o, int* z) { return RegistryQueryStringAlloc(m_hKey, nullptr, n, o, z); }
BOOL CRegistryKeyHolder::QueryStringValueAlloc(LPCSTR s, LPCSTR n, char** o, int* z) { return RegistryQueryStringAlloc(m_hKey, s, n, o, z); }
BOOL CRegistryKeyHolder::QueryMultiStringValue(LPCSTR n, char** a, int c) { return RegistryQueryMultiString(m_hKey, nullptr, n, a, c); }
BOOL CRegistryKeyHolder::QueryMultiStringValue(LPCSTR s, LPCSTR n, char** a, int c) { return RegistryQueryMultiString(m_hKey, s, n, a, c); }
BOOL CRegistryKeyHolder::QueryMultiStringValueAlloc(LPCSTR n, char*** o, int* c) { return RegistryQueryMultiStringAlloc(m_hKey, nullptr, n, o, c); }
BOOL CRegistryKeyHolder::QueryMultiStringValueAlloc(LPCSTR s, LPCSTR n, char*** o, int* c) { return RegistryQueryMultiStringAlloc(m_hKey, s, n, o, c); }
BOOL CRegistryKeyHolder::QueryCStringValue(LPCSTR n, CString& str) { return RegistryQueryCString(m_hKey, nullptr, n, str); }
BOOL CRegistryKeyHolder::QueryCStringValue(LPCSTR s, LPCSTR n, CString& str) { return RegistryQueryCString(m_hKey, s, n, str); }
BOOL CRegistryKeyHolder::QueryCStringArrayValue(LPCSTR n, CStringArray& a) { return RegistryQueryCStringArray(m_hKey, nullptr, n, a); }
BOOL CRegistryKeyHolder::QueryCStringArrayValue(LPCSTR s, LPCSTR n, CStringArray& a) { return RegistryQueryCStringArray(m_hKey, s, n, a); }

BOOL CRegistryKeyHolder::SetValue(LPCSTR n, const CRegistryValue* v) { return RegistrySetValue(m_hKey, nullptr, n, v); }
BOOL CRegistryKeyHolder::SetValue(LPCSTR s, LPCSTR n, const CRegistryValue* v) { return RegistrySetValue(m_hKey, s, n, v); }
BOOL CRegistryKeyHolder::SetDWordValue(LPCSTR n, DWORD v) { return RegistrySetDWord(m_hKey, nullptr, n, v); }
BOOL CRegistryKeyHolder::SetDWordValue(LPCSTR s, LPCSTR n, DWORD v) { return RegistrySetDWord(m_hKey, s, n, v); }
BOOL CRegistryKeyHolder::SetBinaryValue(LPCSTR n, const void* d, int z) { return RegistrySetBinary(m_hKey, nullptr, n, d, z); }
BOOL CRegistryKeyHolder::SetBinaryValue(LPCSTR s, LPCSTR n, const void* d, int z) { return RegistrySetBinary(m_hKey, s, n, d, z); }
BOOL CRegistryKeyHolder::SetStringValue(LPCSTR n, const char* t) { return RegistrySetString(m_hKey, nullptr, n, t); }
BOOL CRegistryKeyHolder::SetStringValue(LPCSTR s, LPCSTR n, const char* t) { return RegistrySetString(m_hKey, s, n, t); }
BOOL CRegistryKeyHolder::SetMultiStringValue(LPCSTR n, char** t, int c) { return RegistrySetMultiString(m_hKey, nullptr, n, t, c); }
BOOL CRegistryKeyHolder::SetMultiStringValue(LPCSTR s, LPCSTR n, char** t, int c) { return RegistrySetMultiString(m_hKey, s, n, t, c); }
BOOL CRegistryKeyHolder::SetCStringArrayValue(LPCSTR n, const CStringArray& a) { return RegistrySetCStringArray(m_hKey, nullptr, n, a); }
BOOL CRegistryKeyHolder::SetCStringArrayValue(LPCSTR s, LPCSTR n, const CStringArray& a) { return RegistrySetCStringArray(m_hKey, s, n, a); }

BOOL CRegistryKeyHolder::DeleteValue(LPCSTR n) { return n && RegistryDelete(m_hKey, nullptr, n); }
BOOL CRegistryKeyHolder::DeleteValue(LPCSTR s, LPCSTR n) { return RegistryDelete(m_hKey, s, n); }
BOOL CRegistryKeyHolder::DeleteAllSubKeys() { return RegistryDeleteSubKeys(m_hKey); }
BOOL CRegistryKeyHolder::QueryKeyInfo(UINT* k, UINT* v) { return RegistryQueryKeyInfo(m_hKey, nullptr, k, v); }
BOOL CRegistryKeyHolder::QueryKeyInfo(LPCSTR s, UINT* k, UINT* v) { return RegistryQueryKeyInfo(m_hKey, s, k, v); }

BOOL CRegistryKeyHolder::EnumFirstValue(char** n, CRegistryValue* v) { return RegistryEnumFirstValue(m_hKey, n, v); }
BOOL CRegistryKeyHolder::EnumNextValue(char** n, CRegistryValue* v) { return RegistryEnumNextValue(m_hKey, n, v); }
void CRegistryKeyHolder::EnumEnd() { RegistryEnumEnd(); }
// clang-format on
