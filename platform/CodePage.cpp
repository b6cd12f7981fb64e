// CodePage.cpp: strict iconv conversions.

#include "platform/CodePage.h"

#include "platform/Utf8.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

// glibc knows code page 936 under this name; it is the same table as its "GBK".
constexpr const char* kCP936 = "CP936";

bool UsableCharsetName(const char* psz)
{
  // "//IGNORE" and "//TRANSLIT" would make iconv drop or replace characters.
  return psz && *psz && !std::strchr(psz, '/');
}

class IconvHandle
{
public:
  IconvHandle(const char* pszTo, const char* pszFrom) : m_cd(iconv_open(pszTo, pszFrom)) {}
  ~IconvHandle()
  {
    if (IsOpen())
      iconv_close(m_cd);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return m_cd; }

private:
  iconv_t m_cd;
};

} // namespace

BOOL ConvertEncoding(std::string_view input, const char* pszFrom, const char* pszTo, std::string& output)
{
  output.clear();
  if (!UsableCharsetName(pszFrom) || !UsableCharsetName(pszTo))
    return FALSE;
  IconvHandle cd(pszTo, pszFrom);
  if (!cd.IsOpen())
    return FALSE;

  std::string out(input.size() * 2 + 16, '\0');
  char* pIn = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  size_t done = 0;
  bool flushing = false;  // after the input, the final call writes any closing shift sequence
  for (;;) {
    char* pOut = out.data() + done;
    size_t outLeft = out.size() - done;
    size_t r = flushing ? iconv(cd.Get(), nullptr, nullptr, &pOut, &outLeft)
                        : iconv(cd.Get(), &pIn, &inLeft, &pOut, &outLeft);
    done = static_cast<size_t>(pOut - out.data());
    if (r == static_cast<size_t>(-1)) {
      if (errno != E2BIG)
        return FALSE;  // EILSEQ: invalid or unrepresentable; EINVAL: cut short at the end
      out.resize(out.size() * 2);
      continue;
    }
    if (r != 0)
      return FALSE;  // a character was converted only approximately
    if (flushing)
      break;
    flushing = true;
  }
  out.resize(done);
  output = std::move(out);
  return TRUE;
}

BOOL CP936ToUtf8(std::string_view cp936, CString& utf8)
{
  std::string out;
  BOOL ok = ConvertEncoding(cp936, kCP936, "UTF-8", out);
  utf8 = CString(std::move(out));
  return ok;
}

BOOL Utf8ToCP936(const CString& utf8, std::string& cp936)
{
  return ConvertEncoding(utf8.Str(), "UTF-8", kCP936, cp936);
}

BOOL DecodeUtf8OrCP936(std::string_view bytes, CString& utf8)
{
  if (Utf8IsValid(bytes)) {
    utf8 = CString(bytes);
    return TRUE;
  }
  return CP936ToUtf8(bytes, utf8);
}
