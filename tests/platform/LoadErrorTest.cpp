// Guards the one form of a failed load: every exception a reader ends with gives its kind, the
// cause with the archive's byte offset and class, and a sentence to show; the report goes once
// to the trace and stays the thread's last load error.

#include "platform/Archive.h"
#include "platform/LoadError.h"
#include "platform/Trace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

TEST(LoadError, EachFaultGivesItsKindReasonAndSentence)
{
  // The offset and class given here must come back as "(at byte 96, reading CVELineShape)". Its
  // file name is part of the exception, so the first table row can pass null for the file and
  // still expect "/d/in.jmg".
  const CArchiveException cut(CArchiveException::endOfFile, 96, "CVELineShape", "/d/in.jmg");
  // Offset 0 is a real position and must be printed as "at byte 0". The value that means no offset
  // is -1, so a test for a non-zero offset would drop it.
  const CArchiveException head(CArchiveException::badFormat, 0, nullptr, "/d/in.jmg");
  const CFileException missing(CFileException::fileNotFound, ENOENT, "/d/gone.jmg");
  // The reason follows the errno value here, not the accessDenied cause: EISDIR gives the folder
  // sentence, without the system's text in brackets.
  const CFileException folder(CFileException::accessDenied, EISDIR, "/d/x.jmg");
  const std::bad_alloc noMemory;
  const CMemoryException memoryException;
  const std::length_error odd("vector");
  struct Case
  {
    const char* name;
    // A reference keeps the exception's real type, which FromException has to find behind
    // std::exception. A copy would slice it down to the base class, and the objects above must
    // outlive the table.
    const std::exception& e;
    const char* pszFile;
    const char* pszClass;
    CLoadError::Kind kind;
    LONGLONG nOffset;
    // GetText puts the file name and a colon before the reason. GetSentence leaves the file out
    // and starts with a capital letter, so both forms are spelled out.
    std::string text;
    std::string sentence;
  } cases[] = {
    {"archive cut short", cut, nullptr, nullptr, CLoadError::formatError, 96,
     "/d/in.jmg: the archive ends too early (at byte 96, reading CVELineShape).",
     "The archive ends too early (at byte 96, reading CVELineShape)."},
    {"the boundary's class for a fault that names none", head, "/d/in.jmg", "CPlotterraDoc",
     CLoadError::formatError, 0, "/d/in.jmg: it is not in the expected format (at byte 0, reading CPlotterraDoc).",
     "It is not in the expected format (at byte 0, reading CPlotterraDoc)."},
    {"the fault's own class stays", cut, "/d/in.jmg", "CPlotterraDoc", CLoadError::formatError, 96,
     "/d/in.jmg: the archive ends too early (at byte 96, reading CVELineShape).",
     "The archive ends too early (at byte 96, reading CVELineShape)."},
    {"missing file", missing, nullptr, nullptr, CLoadError::fileError, -1,
     "/d/gone.jmg: the file was not found (No such file or directory).",
     "The file was not found (No such file or directory)."},
    {"a folder is said to be one", folder, nullptr, nullptr, CLoadError::fileError, -1,
     "/d/x.jmg: it is a folder, not a file.", "It is a folder, not a file."},
    {"out of memory", noMemory, "/d/big.jmg", nullptr, CLoadError::outOfMemory, -1,
     "/d/big.jmg: there is not enough memory to load it.", "There is not enough memory to load it."},
    {"the framework's memory exception", memoryException, "/d/big.jmg", nullptr, CLoadError::outOfMemory, -1,
     "/d/big.jmg: there is not enough memory to load it.", "There is not enough memory to load it."},
    {"anything else keeps its text", odd, "/d/odd.jmg", nullptr, CLoadError::otherError, -1,
     "/d/odd.jmg: it could not be read (vector).", "It could not be read (vector)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CLoadError error = CLoadError::FromException(c.e, c.pszFile, c.pszClass);
    EXPECT_EQ(error.m_kind, c.kind);
    EXPECT_EQ(error.m_nOffset, c.nOffset);
    EXPECT_EQ(error.GetText().Str(), c.text);
    EXPECT_EQ(error.GetSentence().Str(), c.sentence);
  }
  // The exceptions' own messages are the same reasons after the file's name.
  EXPECT_STREQ(cut.GetErrorMessage(), "/d/in.jmg: the archive ends too early (at byte 96, reading CVELineShape).");
  EXPECT_STREQ(folder.GetErrorMessage(), "/d/x.jmg: it is a folder, not a file.");

  // An XML fault comes as plain text and an offset instead of an exception, so it has its own
  // factory with the parser's message placed after the colon.
  const CLoadError xml = CLoadError::FromXml("/d/a.svg", "Start-end tags mismatch", 41);
  EXPECT_EQ(xml.m_kind, CLoadError::xmlError);
  EXPECT_STREQ(xml.GetText(), "/d/a.svg: it is not well-formed XML: Start-end tags mismatch (at byte 41).");
  // Offset -1 drops the whole "(at byte ...)" part, not just the number.
  EXPECT_STREQ(CLoadError::FromXml("/d/a.svg", "no element", -1).GetSentence(),
               "It is not well-formed XML: no element.");
}

TEST(LoadError, ReportGoesOnceToTheTraceAndStaysTheLastError)
{
  // This holds only while nothing has reported a load error on this thread before, so an earlier
  // reporting test in the same process would break it.
  EXPECT_TRUE(GetLastLoadError().IsEmpty());
  // The exception carries no file name, so the path in the text can come only from the second
  // argument.
  const CLoadError error = CLoadError::FromException(CArchiveException(CArchiveException::badClass, 12, "CFoo"), "/d/p.trs");
  SetTraceChannelsForTesting("toolbox");
  // The capture must start before the first report, as the comparison below covers the entire
  // output and a second line from the other channel would fail it.
  testing::internal::CaptureStderr();
  ReportLoadError(TR_TOOLBOX, error);
  ReportLoadError(TR_ARCHIVE, error);  // a channel that is off stays silent
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "toolbox: /d/p.trs: it holds an unknown or unexpected class (at byte 12, reading CFoo).\n");
  // The channel choice outlives the test, so it is put back before later tests run.
  SetTraceChannelsForTesting(nullptr);
  EXPECT_STREQ(GetLastLoadError().GetText(), error.GetText());
  // Each thread has its own.
  std::thread([] { EXPECT_TRUE(GetLastLoadError().IsEmpty()); }).join();
}

} // namespace
