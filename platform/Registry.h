#pragma once
// Registry.h: the Win32 registry calls (ANSI forms) over the project's own per-user store.
//
// HKEY_CURRENT_USER and HKEY_CLASSES_ROOT are each kept in a UTF-8 text file in the user's
// configuration folder (GetUserConfigFolder()); RegistryStoreFile() names it. Every change
// locks the file against other processes, re-reads it, applies itself and replaces the file
// atomically, so two programs writing at once lose nothing. Between RegistryBeginBatch and
// RegistryEndBatch changes are held in memory (reads see them) and go to each file as one
// such replace at the batch's end, or when the process ends through exit(). HKEY_LOCAL_MACHINE is an empty,
// read-only key: opening anything below it fails with ERROR_FILE_NOT_FOUND and writing to
// it with ERROR_ACCESS_DENIED.
//
// Key and value names ignore letter case as Windows does and keep the case first written.
// Sub key paths are separated by "\"; empty path components are skipped. Sub keys enumerate
// in name order, values in the order they were first set.
//
// Text values (REG_SZ, REG_EXPAND_SZ, REG_LINK) are stored as their text, which ends at the
// first zero byte within the given size, so a size with or without the terminator stores
// the same value; queries return the text with one terminating zero. A REG_MULTI_SZ is the
// list of its strings, read up to the empty string that ends it or up to the given size, and
// is queried in the registry's form (each string with its zero, then one more zero; two
// zeros for an empty list). Every other type number keeps its bytes as given.
//
// Access masks count only as read (query, enumerate) or write (set, create, delete);
// a handle without the right gets ERROR_ACCESS_DENIED. Every call is thread-safe.

#include "platform/CString.h"
#include "platform/Types.h"

struct HKEY__;               ///< opaque; a key handle of ours
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;
using PLONG = LONG*;
struct SECURITY_ATTRIBUTES;  ///< accepted and ignored
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct FILETIME;             ///< accepted and left unchanged: the store keeps no times
using PFILETIME = FILETIME*;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

// Results of the calls below.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_DATA = 13;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_CANTREAD = 1012;   ///< the store file exists but cannot be read
constexpr LONG ERROR_CANTWRITE = 1013;  ///< the store file could not be replaced; it is unchanged
constexpr LONG ERROR_KEY_DELETED = 1018;

// Value types. Any other number is kept as bytes.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
constexpr DWORD REG_LINK = 6;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// Access rights. Read: KEY_QUERY_VALUE, KEY_ENUMERATE_SUB_KEYS, KEY_NOTIFY, GENERIC_READ.
// Write: KEY_SET_VALUE, KEY_CREATE_SUB_KEY, KEY_CREATE_LINK, DELETE, GENERIC_WRITE.
// GENERIC_ALL and MAXIMUM_ALLOWED grant both.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM DELETE = 0x00010000;
constexpr REGSAM READ_CONTROL = 0x00020000;
constexpr REGSAM KEY_READ = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
constexpr REGSAM KEY_WRITE = READ_CONTROL | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;
constexpr REGSAM MAXIMUM_ALLOWED = 0x02000000;
constexpr REGSAM GENERIC_ALL = 0x10000000;
constexpr REGSAM GENERIC_WRITE = 0x40000000;
constexpr REGSAM GENERIC_READ = 0x80000000;

// Key options and dispositions. Every key persists: REG_OPTION_VOLATILE is accepted and
// treated as non-volatile.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_OPTION_VOLATILE = 1;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

/// Creates lpSubKey (and its missing parents) below hKey, or opens it when it exists.
/// An empty lpSubKey opens hKey itself; NULL is ERROR_INVALID_PARAMETER. Creating needs
/// write access on hKey. lpClass, dwOptions and lpSecurityAttributes are ignored.
/// *phkResult is NULL on failure; lpdwDisposition, when given, says which happened.
LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPCSTR lpClass, DWORD dwOptions,
                     REGSAM samDesired, const SECURITY_ATTRIBUTES* lpSecurityAttributes,
                     PHKEY phkResult, LPDWORD lpdwDisposition);
/// Opens an existing key; NULL or "" gives a new handle to hKey itself.
/// ERROR_FILE_NOT_FOUND when it is missing; *phkResult is NULL on failure.
LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
/// Closes a handle; the predefined roots may be closed and stay usable.
LONG RegCloseKey(HKEY hKey);

/// Sets a value (NULL or "" names the key's default value) from cbData bytes of lpData;
/// lpData may be NULL only when cbData is 0. Text types are stored as text (see above).
LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                    DWORD cbData);
/// Sets the default value of lpSubKey (created when missing; NULL or "" is hKey) to the text
/// lpData. dwType must be REG_SZ; cbData is ignored, as Win32 does: the text's own length counts.
LONG RegSetValueA(HKEY hKey, LPCSTR lpSubKey, DWORD dwType, LPCSTR lpData, DWORD cbData);
/// Reads a value. lpType receives the type; with lpData NULL, *lpcbData receives the size.
/// When lpData is given, *lpcbData is its capacity: a value that does not fit gives
/// ERROR_MORE_DATA, nothing written to lpData and the needed size in *lpcbData. Text is
/// returned with its terminator, so a text that fits is always NUL-terminated.
LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData);
/// Reads the default value of lpSubKey (NULL or "" is hKey) as text, with the bounds of
/// RegQueryValueExA. A key without a default value reads as "" (size 1); a default value
/// that is not REG_SZ or REG_EXPAND_SZ gives ERROR_INVALID_DATA.
LONG RegQueryValueA(HKEY hKey, LPCSTR lpSubKey, LPSTR lpData, PLONG lpcbData);

/// Deletes lpSubKey below hKey. A key that still has sub keys is not deleted
/// (ERROR_ACCESS_DENIED); NULL or "" is ERROR_INVALID_PARAMETER. Handles still open on the
/// deleted key get ERROR_KEY_DELETED.
LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);
/// Deletes a value (NULL or "" names the default value); ERROR_FILE_NOT_FOUND when missing.
LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName);

/// The name of sub key dwIndex (in name order); ERROR_NO_MORE_ITEMS past the last.
/// *lpcchName: the capacity of lpName in bytes on entry, the name's length without the
/// terminator on success, or the capacity needed (terminator included) with ERROR_MORE_DATA.
/// Keys have no class: lpClass, when given with room, receives "" and *lpcchClass 0.
LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                   LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
/// RegEnumKeyExA with a fixed capacity of cchName bytes.
LONG RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName);
/// Name, type and data of value dwIndex (in the order first set); ERROR_NO_MORE_ITEMS past
/// the last. The name follows RegEnumKeyExA's rules, the data RegQueryValueExA's; when
/// either does not fit, ERROR_MORE_DATA, nothing is written to either buffer and both sizes
/// say what is needed. The default value's name is "".
LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
/// Counts of a key: sub keys and values, and the longest sub key name, value name (both
/// without terminator) and value data. Every pointer may be NULL; the class is "" of length
/// 0, the security descriptor size 0.
LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                      PFILETIME lpftLastWriteTime);

/// The file that holds a root's store; empty for HKEY_LOCAL_MACHINE and anything but a root.
CString RegistryStoreFile(HKEY hRoot);
/// Opens a batch; batches nest and the outermost one's end writes. Used around a program's
/// start-up and exit, which write many values at once.
void RegistryBeginBatch();
/// Closes a batch; the outermost writes what it holds. FALSE when a store could not be
/// written: its changes are then kept, in memory, for the next write.
BOOL RegistryEndBatch();
/// Writes what an open batch holds so far; the batch stays open.
BOOL RegistryFlush();

/// A batch for the life of a scope.
class CRegistryBatch
{
public:
  CRegistryBatch() { RegistryBeginBatch(); }
  ~CRegistryBatch() { RegistryEndBatch(); }
  CRegistryBatch(const CRegistryBatch&) = delete;
  CRegistryBatch& operator=(const CRegistryBatch&) = delete;
};

/// Test seam: how many forced writes to disk (file and folder syncs) the stores have made.
unsigned long RegistryForcedFlushCountForTesting();
/// Test seam: writes what a batch holds, then forgets everything read from the store files, as a newly started program
/// would not know it; the next call reads the files again. Open handles stay valid.
void RegistryForgetStoresForTesting();
