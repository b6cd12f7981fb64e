#pragma once
// RegistryKeyHolder.h: typed registry values (CRegistryValue), plain key and value functions,
// and CRegistryKeyHolder, which holds one open key; all over platform/Registry.h.
//
// Every reading or writing function takes a key, a sub key name that may be NULL and a value
// name (NULL for the key's default value). With a sub key, a read opens it with KEY_READ, a
// write creates (or opens) it with KEY_WRITE, a deletion opens it with KEY_READ | KEY_WRITE,
// and the sub key is closed again before the function returns. Without one, the given key is
// used and left open. Failures give FALSE (or a NULL key) and leave out-parameters unchanged
// unless a function says otherwise. Buffers handed out by the ...Alloc functions come from
// malloc and are the caller's to free (string arrays: each string, then the array).

#include "platform/Collections.h"
#include "platform/CString.h"
#include "platform/Registry.h"
#include "platform/Types.h"

/// One typed registry value that owns its data.
/// Types: 0 empty, REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_LINK, REG_MULTI_SZ; the
/// text types are REG_SZ, REG_EXPAND_SZ, REG_LINK and REG_MULTI_SZ. A REG_MULTI_SZ buffer is
/// in the registry's form: each string with its zero, then one more zero (an empty list is
/// two zero bytes). Every setter frees earlier contents first.
class CRegistryValue
{
public:
  CRegistryValue() = default;
  ~CRegistryValue() { Free(); }
  CRegistryValue(const CRegistryValue&) = delete;
  CRegistryValue& operator=(const CRegistryValue&) = delete;

  /// Type 0, releasing any data.
  void Init() { Free(); }
  /// Releases the data; the record is empty (type 0) afterwards. Returns the type it had.
  int Free();

  int GetType() const { return m_nType; }
  /// Bytes of a buffer type (0 for REG_DWORD and empty records).
  UINT GetSize() const { return m_nSize; }
  /// The buffer of a buffer type, else NULL.
  const void* GetData() const { return m_pData; }

  /// REG_DWORD only.
  BOOL GetDWord(DWORD* pValue) const;
  /// REG_BINARY only, when nCapacity is at least the size.
  BOOL GetBinary(void* pBuffer, UINT nCapacity) const;
  /// REG_BINARY only: a new malloc copy; *pSize (when pSize is given) its size.
  BOOL GetBinaryAlloc(void** ppOut, int* pSize) const;
  /// Text types, when nCapacity is larger than the size: the bytes and an added zero.
  BOOL GetString(char* pBuffer, UINT nCapacity) const;
  /// Text types: a new malloc buffer of size + 1 bytes ending in an added zero;
  /// *pSize (when pSize is given) the stored size.
  BOOL GetStringAlloc(char** ppOut, int* pSize) const;
  /// REG_MULTI_SZ only, when nCapacity is at least the number of strings: each string into a
  /// new malloc string of ppArray. Parsing stops at the empty string or at the stored size.
  BOOL GetMultiString(char** ppArray, UINT nCapacity) const;
  /// REG_MULTI_SZ only: a new malloc array of new malloc strings and their number.
  /// An empty list gives a NULL array and 0.
  BOOL GetMultiStringAlloc(char*** pppOut, int* pCount) const;
  /// Text types: the text up to its first zero (or the whole data when it holds none).
  BOOL GetCString(CString& str) const;
  /// REG_MULTI_SZ only: the array is emptied, then each string is appended.
  BOOL GetCStringArray(CStringArray& array) const;

  BOOL SetDWord(DWORD dwValue);
  /// REG_BINARY with a copy of nSize bytes; on allocation failure the record is empty and FALSE.
  BOOL SetBinary(const void* pData, UINT nSize);
  /// REG_SZ with a copy including the terminator; NULL gives FALSE and an empty record.
  BOOL SetString(const char* pszText);
  /// REG_MULTI_SZ from nCount texts. NULL and empty texts are left out, since an empty
  /// string would end the list for every reader.
  BOOL SetMultiString(char** ppTexts, int nCount);
  /// REG_MULTI_SZ from the array, with SetMultiString's rule for empty strings.
  BOOL SetCStringArray(const CStringArray& array);

  /// Takes over a malloc buffer (for readers of the store); frees earlier contents.
  void AdoptBuffer(int nType, void* pData, UINT nSize);

private:
  BOOL SetBuffer(int nType, const void* pData, UINT nSize);

  int m_nType = 0;
  DWORD m_dwValue = 0;
  void* m_pData = nullptr;
  UINT m_nSize = 0;
};

// Record functions: the same as the members of the same name. A NULL record gives FALSE (0).
BOOL RegistryValueInit(CRegistryValue* pValue);
int RegistryValueFree(CRegistryValue* pValue);
BOOL RegistryValueGetDWord(const CRegistryValue* pValue, DWORD* pOut);
BOOL RegistryValueGetBinary(const CRegistryValue* pValue, void* pBuffer, UINT nCapacity);
BOOL RegistryValueGetBinaryAlloc(const CRegistryValue* pValue, void** ppOut, int* pSize);
BOOL RegistryValueGetString(const CRegistryValue* pValue, char* pBuffer, UINT nCapacity);
BOOL RegistryValueGetStringAlloc(const CRegistryValue* pValue, char** ppOut, int* pSize);
BOOL RegistryValueGetMultiString(const CRegistryValue* pValue, char** ppArray, UINT nCapacity);
BOOL RegistryValueGetMultiStringAlloc(const CRegistryValue* pValue, char*** pppOut, int* pCount);
BOOL RegistryValueGetCString(const CRegistryValue* pValue, CString& str);
BOOL RegistryValueGetCStringArray(const CRegistryValue* pValue, CStringArray& array);
BOOL RegistryValueSetDWord(CRegistryValue* pValue, DWORD dwValue);
BOOL RegistryValueSetBinary(CRegistryValue* pValue, const void* pData, UINT nSize);
BOOL RegistryValueSetString(CRegistryValue* pValue, const char* pszText);
BOOL RegistryValueSetMultiString(CRegistryValue* pValue, char** ppTexts, int nCount);
BOOL RegistryValueSetCStringArray(CRegistryValue* pValue, const CStringArray& array);

/// Remote registries are not offered: always NULL.
HKEY RegistryConnect(LPCSTR pszMachine, HKEY hKey);
/// RegOpenKeyExA; the key or NULL.
HKEY RegistryOpenKey(HKEY hKey, LPCSTR pszSubKey, REGSAM access);
/// RegCreateKeyExA (created or opened); the key or NULL.
HKEY RegistryCreateKey(HKEY hKey, LPCSTR pszSubKey, REGSAM access);
/// RegCloseKey when hKey is not NULL.
void RegistryCloseKey(HKEY hKey);

/// Reads a REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_LINK or REG_MULTI_SZ value into
/// pValue, which is freed first only on success; any other type, or a failure, leaves it as it was.
BOOL RegistryQueryValue(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, CRegistryValue* pValue);
/// REG_DWORD only.
BOOL RegistryQueryDWord(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, DWORD* pOut);
/// REG_BINARY only, when nCapacity holds the value.
BOOL RegistryQueryBinary(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, void* pBuffer, UINT nCapacity);
/// REG_BINARY only, into a new malloc buffer; *pSize (when given) its size.
BOOL RegistryQueryBinaryAlloc(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, void** ppOut, int* pSize);
/// Text types, when nCapacity holds the stored bytes and a terminating zero; the result always
/// ends with a zero. A value that does not fit gives FALSE and leaves the buffer unchanged.
BOOL RegistryQueryString(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, char* pBuffer, UINT nCapacity);
/// Text types, into a new malloc buffer of the stored bytes (plus a zero when they lack one);
/// *pSize (when given) the stored size.
BOOL RegistryQueryStringAlloc(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, char** ppOut, int* pSize);
/// REG_MULTI_SZ only, as CRegistryValue::GetMultiString.
BOOL RegistryQueryMultiString(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, char** ppArray, int nCapacity);
/// REG_MULTI_SZ only, as CRegistryValue::GetMultiStringAlloc.
BOOL RegistryQueryMultiStringAlloc(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, char*** pppOut, int* pCount);
/// Text types: the text up to its first zero. When the read fails the string is left empty.
BOOL RegistryQueryCString(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, CString& str);
/// REG_MULTI_SZ only, as CRegistryValue::GetCStringArray.
BOOL RegistryQueryCStringArray(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, CStringArray& array);

/// Writes a buffer type with its size, REG_DWORD as 4 bytes; an empty record gives FALSE.
BOOL RegistrySetValue(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, const CRegistryValue* pValue);
BOOL RegistrySetDWord(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, DWORD dwValue);
/// REG_BINARY; a negative size, or NULL data with a size, gives FALSE.
BOOL RegistrySetBinary(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, const void* pData, int nSize);
/// REG_SZ; NULL text gives FALSE.
BOOL RegistrySetString(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, const char* pszText);
BOOL RegistrySetMultiString(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, char** ppTexts, int nCount);
BOOL RegistrySetCStringArray(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName, const CStringArray& array);

/// Deletes every sub key of hKey, depth first; hKey itself stays. Stops at the first failure.
BOOL RegistryDeleteSubKeys(HKEY hKey);
/// With a value name: deletes that value of hKey or of its sub key. Without one: deletes the
/// sub key pszSubKey with its whole tree; without a sub key either, nothing is deleted and FALSE.
BOOL RegistryDelete(HKEY hKey, LPCSTR pszSubKey, LPCSTR pszName);
/// The numbers of sub keys and values (each pointer may be NULL); both 0 and FALSE on failure.
BOOL RegistryQueryKeyInfo(HKEY hKey, LPCSTR pszSubKey, UINT* pSubKeys, UINT* pValues);

/// Starts the process-wide value enumeration of hKey (one at a time; a new start ends the
/// previous one): *ppName receives the first value's name, which stays valid until the next
/// enumeration call, and pValue (when given) its data. FALSE when hKey has no values.
BOOL RegistryEnumFirstValue(HKEY hKey, char** ppName, CRegistryValue* pValue);
/// The next value of the enumeration; FALSE past the last.
BOOL RegistryEnumNextValue(HKEY hKey, char** ppName, CRegistryValue* pValue);
/// Ends the enumeration and frees its name buffer.
void RegistryEnumEnd();

/// Holds one open key, closed by Close and by the destructor. Every query and set member has
/// two forms: on the held key itself, and on a named sub key of it (the first argument).
class CRegistryKeyHolder
{
public:
  CRegistryKeyHolder() = default;
  ~CRegistryKeyHolder() { Close(); }
  CRegistryKeyHolder(const CRegistryKeyHolder&) = delete;
  CRegistryKeyHolder& operator=(const CRegistryKeyHolder&) = delete;

  HKEY GetKey() const { return m_hKey; }
  /// Takes hKey as the held key, closing a different one held before.
  void Attach(HKEY hKey);
  /// Always NULL (no remote registries); a key held before is closed.
  HKEY Connect(LPCSTR pszMachine, HKEY hKey);
  /// Opens (Create: creates or opens) the key and holds it, closing a key held before;
  /// returns it, or NULL (then nothing is held).
  HKEY Open(HKEY hKey, LPCSTR pszSubKey, REGSAM access = KEY_READ);
  HKEY Create(HKEY hKey, LPCSTR pszSubKey, REGSAM access = KEY_WRITE);
  /// Closes the held key, if any.
  void Close();

  BOOL QueryValue(LPCSTR pszName, CRegistryValue* pValue);
  BOOL QueryValue(LPCSTR pszSubKey, LPCSTR pszName, CRegistryValue* pValue);
  BOOL QueryDWordValue(LPCSTR pszName, DWORD* pOut);
  BOOL QueryDWordValue(LPCSTR pszSubKey, LPCSTR pszName, DWORD* pOut);
  BOOL QueryBinaryValue(LPCSTR pszName, void* pBuffer, UINT nCapacity);
  BOOL QueryBinaryValue(LPCSTR pszSubKey, LPCSTR pszName, void* pBuffer, UINT nCapacity);
  BOOL QueryBinaryValueAlloc(LPCSTR pszName, void** ppOut, int* pSize);
  BOOL QueryBinaryValueAlloc(LPCSTR pszSubKey, LPCSTR pszName, void** ppOut, int* pSize);
  BOOL QueryStringValue(LPCSTR pszName, char* pBuffer, UINT nCapacity);
  BOOL QueryStringValue(LPCSTR pszSubKey, LPCSTR pszName, char* pBuffer, UINT nCapacity);
  BOOL QueryStringValueAlloc(LPCSTR pszName, char** ppOut, int* pSize);
  BOOL QueryStringValueAlloc(LPCSTR pszSubKey, LPCSTR pszName, char** ppOut, int* pSize);
  BOOL QueryMultiStringValue(LPCSTR pszName, char** ppArray, int nCapacity);
  BOOL QueryMultiStringValue(LPCSTR pszSubKey, LPCSTR pszName, char** ppArray, int nCapacity);
  BOOL QueryMultiStringValueAlloc(LPCSTR pszName, char*** pppOut, int* pCount);
  BOOL QueryMultiStringValueAlloc(LPCSTR pszSubKey, LPCSTR pszName, char*** pppOut, int* pCount);
  BOOL QueryCStringValue(LPCSTR pszName, CString& str);
  BOOL QueryCStringValue(LPCSTR pszSubKey, LPCSTR pszName, CString& str);
  BOOL QueryCStringArrayValue(LPCSTR pszName, CStringArray& array);
  BOOL QueryCStringArrayValue(LPCSTR pszSubKey, LPCSTR pszName, CStringArray& array);

  BOOL SetValue(LPCSTR pszName, const CRegistryValue* pValue);
  BOOL SetValue(LPCSTR pszSubKey, LPCSTR pszName, const CRegistryValue* pValue);
  BOOL SetDWordValue(LPCSTR pszName, DWORD dwValue);
  BOOL SetDWordValue(LPCSTR pszSubKey, LPCSTR pszName, DWORD dwValue);
  BOOL SetBinaryValue(LPCSTR pszName, const void* pData, int nSize);
  BOOL SetBinaryValue(LPCSTR pszSubKey, LPCSTR pszName, const void* pData, int nSize);
  BOOL SetStringValue(LPCSTR pszName, const char* pszText);
  BOOL SetStringValue(LPCSTR pszSubKey, LPCSTR pszName, const char* pszText);
  BOOL SetMultiStringValue(LPCSTR pszName, char** ppTexts, int nCount);
  BOOL SetMultiStringValue(LPCSTR pszSubKey, LPCSTR pszName, char** ppTexts, int nCount);
  BOOL SetCStringArrayValue(LPCSTR pszName, const CStringArray& array);
  BOOL SetCStringArrayValue(LPCSTR pszSubKey, LPCSTR pszName, const CStringArray& array);

  /// Deletes a value of the held key.
  BOOL DeleteValue(LPCSTR pszName);
  /// Deletes a value of the sub key, or (pszName NULL) the sub key with its whole tree.
  BOOL DeleteValue(LPCSTR pszSubKey, LPCSTR pszName);
  /// Deletes every sub key of the held key.
  BOOL DeleteAllSubKeys();
  BOOL QueryKeyInfo(UINT* pSubKeys, UINT* pValues);
  BOOL QueryKeyInfo(LPCSTR pszSubKey, UINT* pSubKeys, UINT* pValues);

  BOOL EnumFirstValue(char** ppName, CRegistryValue* pValue);
  BOOL EnumNextValue(char** ppName, CRegistryValue* pValue);
  void EnumEnd();

private:
  HKEY m_hKey = nullptr;
};
