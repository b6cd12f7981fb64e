// Resources.cpp: lookup over the resource modules registered at start-up.

#include "platform/Resources.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// Keeps a process-wide list of module pointers and searches it in registration order, so the first
// match wins. Both entry lookups share FindEntry and differ only in their predicate. Results point
// into the registered tables, which must therefore outlive their use.
std::vector<const ResourceModule*>& Modules()
{
  // A function-local static is built on first use, so modules can register from static
  // initialisers in other source files.
  static std::vector<const ResourceModule*> modules;
  return modules;
}

template <typename Match>
const ResourceEntry* FindEntry(const char* pszType, Match match)
{
  if (!pszType)
    return nullptr;
  for (const ResourceModule* m : Modules())
    for (std::size_t i = 0; i < m->entryCount; ++i)
      if (strcasecmp(m->entries[i].type, pszType) == 0 && match(m->entries[i]))
        return &m->entries[i];
  return nullptr;
}

} // namespace

void RegisterResourceModule(const ResourceModule* pModule)
{
  if (pModule)
    Modules().push_back(pModule);
}

const ResourceEntry* FindResourceEntry(const char* pszType, UINT nID)
{
  // Id 0 marks an entry that has only a name, so a search for 0 finds nothing.
  return FindEntry(pszType, [nID](const ResourceEntry& e) { return e.id == nID && e.id != 0; });
}

const ResourceEntry* FindResourceEntry(const char* pszType, const char* pszName)
{
  if (!pszName)
    return nullptr;
  return FindEntry(pszType, [pszName](const ResourceEntry& e) { return strcasecmp(e.name, pszName) == 0; });
}

const char* FindResourceString(UINT nID)
{
  for (const ResourceModule* m : Modules())
    for (std::size_t i = 0; i < m->stringCount; ++i)
      if (m->strings[i].id == nID)
        return m->strings[i].text;
  return nullptr;
}
