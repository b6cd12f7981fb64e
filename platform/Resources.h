#pragma once
// Resources.h: resources compiled into the program from res/<program>/, found by type and id.
// A resource file <type>/<id>.<ext> is found by its type (ASCII case ignored) and its
// numeric id or, when the file stem is not a number, its name.

#include "platform/Types.h"

#include <cstddef>

struct ResourceEntry
{
  const char* type;  ///< folder name under res/<program>/
  UINT id;           ///< numeric stem, 0 when the stem is a name
  const char* name;  ///< file stem
  const unsigned char* data;
  std::size_t size;
};

struct ResourceStringEntry
{
  UINT id;
  const char* text;  ///< UTF-8, escapes already decoded
};

struct ResourceModule
{
  const char* program;
  const ResourceEntry* entries;
  std::size_t entryCount;
  const ResourceStringEntry* strings;
  std::size_t stringCount;
};

/// Called by the generated resource source of each program at start-up.
void RegisterResourceModule(const ResourceModule* pModule);

/// The resource of a type and numeric id, or null.
const ResourceEntry* FindResourceEntry(const char* pszType, UINT nID);
/// The resource of a type and name, or null.
const ResourceEntry* FindResourceEntry(const char* pszType, const char* pszName);
/// Text of string nID of the string tables, or null when no table has it.
const char* FindResourceString(UINT nID);
