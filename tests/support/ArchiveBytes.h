#pragma once
// ArchiveBytes.h: archive bytes in memory, written by CArchive or built by hand for
// records our writer never produces.

#include "platform/Archive.h"
#include "platform/File.h"

#include <functional>
#include <string>

namespace testenv {

/// The bytes a storing archive writes.
inline std::string StoreArchive(const std::function<void(CArchive&)>& f)
{
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  f(ar);
  ar.Close();
  return mem.Data();
}

/// Runs f on a loading archive over bytes.
inline void LoadArchive(const std::string& bytes, const std::function<void(CArchive&)>& f)
{
  CMemFile mem(bytes);
  CArchive ar(&mem, CArchive::load);
  f(ar);
}

/// Hand-built archive bytes, starting with our head. Derive to add record builders.
template <typename Self>
struct ArchiveBytesT
{
  std::string s{"QARC\x01\x00\x00\x00", 8};
  Self& u8(unsigned v) { s += static_cast<char>(v); return self(); }
  Self& u32(DWORD v)
  {
    for (int i = 0; i < 4; ++i)
      s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return self();
  }
  Self& str(const std::string& t) { u32(static_cast<DWORD>(t.size())); s += t; return self(); }
  Self& f64(double d) { s.append(reinterpret_cast<const char*>(&d), 8); return self(); }

private:
  Self& self() { return static_cast<Self&>(*this); }
};

} // namespace testenv
