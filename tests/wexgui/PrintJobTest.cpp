// Guards printing without a printer: the page loop calls the print virtuals in the framework's
// order and ends after page 1 when the last page is unknown; a PDF file gets one page per
// printed page, with the page's text findable in it; a refused or failed job leaves the old
// file as it was.

#include "wexgui/PrintJob.h"

#include "platform/File.h"
#include "tests/support/TestEnv.h"
#include "tests/wexgui/PdfInspect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs print jobs through a client that records its calls, then compares both the log and the
// finished PDF with what is expected. TestClient holds the switches a test sets before the job
// (page limit, refusal, forced continuation, stop page) and the log and draw rectangles that the
// job fills in. A test hands the client and a CPrintInfo to PrintToPdfFile and reads the result
// back through the PDF tools, or as raw text where old content must survive. Joined turns the log
// into one string, so that a wrong order shows at a glance.
constexpr UINT kUnknown = 0xFFFF;

using pdftest::PdfPages;
using pdftest::PdfText;
using pdftest::RunCommand;

// Prints a box with "Page n marker" in large letters inside; records the calls it gets.
class TestClient : public CPrintClient
{
public:
  UINT maxPage = kUnknown;
  BOOL prepare = TRUE;
  bool keepGoing = false;  // OnPrepareDC forces the job on
  UINT stopAt = 0;         // OnPrepareDC ends the job at this page
  std::vector<std::string> calls;
  std::vector<CRect> drawRects;

  BOOL OnPreparePrinting(CPrintInfo* pInfo) override
  {
    // Logged before the answer is given, so a refused job still shows "prepare".
    calls.push_back("prepare");
    // With kUnknown the page info stays untouched, and the job has to decide page by page whether
    // to go on.
    if (maxPage != kUnknown)
      pInfo->SetMaxPage(maxPage);
    return prepare;
  }
  void OnBeginPrinting(CDC* pDC, CPrintInfo*) override
  {
    calls.push_back("begin");
    EXPECT_TRUE(pDC->IsPrinting());
  }
  void OnPrepareDC(CDC*, CPrintInfo* pInfo) override
  {
    // Logged even when the page is then not printed, which is why a log can end with a "dc" entry
    // that has no matching "print".
    calls.push_back("dc" + std::to_string(pInfo->m_nCurPage));
    if (keepGoing)
      pInfo->m_bContinuePrinting = TRUE;
    // Tested after keepGoing so that the stop page wins when both are set. Zero means no stop
    // page.
    if (stopAt && pInfo->m_nCurPage == stopAt)
      pInfo->m_bContinuePrinting = FALSE;
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
  {
    calls.push_back("print" + std::to_string(pInfo->m_nCurPage));
    drawRects.push_back(pInfo->m_rectDraw);
    pDC->Rectangle(200, 200, 2200, 1400);
    CFont font;
    font.CreateFont(-120, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, "Sans");
    CFont* old = pDC->SelectObject(&font);
    CString text;
    text.Format("Page %u marker", pInfo->m_nCurPage);
    pDC->TextOut(300, 300, text);
    CRect box(300, 600, 2000, 1200);
    // The wording differs between page 1 and the later pages, so the extracted text shows which
    // page it came from.
    pDC->DrawText(CString("Boxed text ") + CString(pInfo->m_nCurPage == 1 ? "one" : "later"), &box, DT_LEFT);
    // The font is a local object, so the old one goes back into the DC before the font is
    // destroyed.
    pDC->SelectObject(old);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { calls.push_back("end"); }
};

// Puts one blank between entries and none in front: "prepare" and "begin" give "prepare begin". An
// empty log gives an empty string.
std::string Joined(const std::vector<std::string>& v)
{
  std::string s;
  for (const std::string& e : v)
    s += (s.empty() ? "" : " ") + e;
  return s;
}

TEST(PrintJob, CallsTheVirtualsInOrderAndStopsWhereTheClientSays)
{
  struct Case
  {
    const char* name;
    UINT maxPage;
    bool keepGoing;
    UINT stopAt;
    UINT from;
    const char* calls;
    int pages;
  };
  // In the third row keepGoing carries the job past page 1 although the length is unknown, and
  // stopAt ends it at page 3. That page gets its OnPrepareDC call but no OnPrint, so the file
  // holds two pages.
  const Case cases[] = {
    {"unknown last page prints one page", kUnknown, false, 0, 0,
     "prepare begin dc1 print1 dc2 end", 1},
    {"known last page prints them all", 3, false, 0, 0, "prepare begin dc1 print1 dc2 print2 dc3 print3 end", 3},
    {"the view ends the job early", kUnknown, true, 3, 0,
     "prepare begin dc1 print1 dc2 print2 dc3 end", 2},
    {"from a later first page", 3, false, 0, 2, "prepare begin dc2 print2 dc3 print3 end", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row's index, taken from its address in the array, gives each row a folder name of its
    // own, order0 to order3.
    const std::string path = testenv::MakeDir(std::string("order") + std::to_string(&c - cases)) + "/out.pdf";
    TestClient client;
    client.maxPage = c.maxPage;
    client.keepGoing = c.keepGoing;
    client.stopAt = c.stopAt;
    CPrintInfo info;
    if (c.from)
      info.SetMinPage(c.from);
    ASSERT_TRUE(PrintToPdfFile(client, info, path.c_str()));
    EXPECT_EQ(Joined(client.calls), c.calls);
    EXPECT_EQ(PdfPages(path), c.pages);
    EXPECT_TRUE(info.m_bDirect);
  }
}

TEST(PrintJob, PdfPagesCarryTheirTextAndThePageSize)
{
  const std::string path = testenv::MakeDir("text") + "/diagram.pdf";
  TestClient client;
  client.maxPage = 2;
  CPrintInfo info;
  CPrintPageFormat a4;
  ASSERT_TRUE(PrintToPdfFile(client, info, path.c_str(), a4));
  ASSERT_EQ(PdfPages(path), 2);
  const std::string page1 = PdfText(path, 1), page2 = PdfText(path, 2);
  EXPECT_NE(page1.find("Page 1 marker"), std::string::npos) << page1;
  EXPECT_NE(page1.find("Boxed text one"), std::string::npos) << page1;
  EXPECT_EQ(page1.find("Page 2"), std::string::npos) << page1;
  EXPECT_NE(page2.find("Page 2 marker"), std::string::npos) << page2;
  EXPECT_NE(page2.find("Boxed text later"), std::string::npos) << page2;
  // A4 at 300 dpi in device pixels, and 595 x 842 points on paper.
  ASSERT_EQ(client.drawRects.size(), 2u);
  // 210 x 297 mm at 300 dots per 25.4 mm is 2480.3 x 3507.9, rounded to whole pixels.
  EXPECT_EQ(client.drawRects[0], CRect(0, 0, 2480, 3508));
  EXPECT_NE(RunCommand("pdfinfo '" + path + "'").find("595.276 x 841.89 pts"), std::string::npos);
}

TEST(PrintJob, ClippedTextStaysOutOfTheFile)
{
  class Clipped : public TestClient
  {
    void OnPrint(CDC* pDC, CPrintInfo*) override
    {
      CRect box(100, 100, 400, 200);
      // Drawn at the corner of its own clip box, so the clipping must not drop it. It comes before
      // the clip region shrinks, since (100, 100) lies outside the smaller region.
      pDC->ExtTextOut(100, 100, ETO_CLIPPED, &box, CString("Inside"), nullptr);
      pDC->IntersectClipRect(0, 0, 50, 50);
      pDC->TextOut(1000, 1000, CString("Hidden"));
    }
  } client;
  const std::string path = testenv::MakeDir("clip") + "/c.pdf";
  CPrintInfo info;
  ASSERT_TRUE(PrintToPdfFile(client, info, path.c_str()));
  const std::string text = PdfText(path, 1);
  EXPECT_NE(text.find("Inside"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hidden"), std::string::npos) << text;
}

TEST(PrintJob, RefusedOrFailedJobsKeepTheOldFile)
{
  const std::string dir = testenv::MakeDir("fail");
  const std::string path = dir + "/keep.pdf";
  // Known content for the last check, which covers the refused job, the job without a page and the
  // failed write together.
  testenv::WriteFile(path, "old");

  TestClient refusing;
  // A refusal ends the job before OnBeginPrinting, so there is no OnEndPrinting either.
  refusing.prepare = FALSE;
  CPrintInfo info1;
  EXPECT_FALSE(PrintToPdfFile(refusing, info1, path.c_str()));
  EXPECT_EQ(Joined(refusing.calls), "prepare");

  TestClient noPage;
  noPage.keepGoing = false;
  // The job stops before its first page is printed. That counts as a failure, yet OnEndPrinting
  // still follows OnBeginPrinting.
  noPage.stopAt = 1;
  CPrintInfo info2;
  EXPECT_FALSE(PrintToPdfFile(noPage, info2, path.c_str()));
  EXPECT_EQ(Joined(noPage.calls), "prepare begin dc1 end");

  TestClient full;
  CPrintInfo info3;
  // The fault is armed for this one job and taken back with -1, so that it cannot touch later
  // writes. The log equals that of a good one-page job; only the result tells of the failure.
  CFile::SetWriteFaultForTesting(100);
  EXPECT_FALSE(PrintToPdfFile(full, info3, path.c_str()));
  CFile::SetWriteFaultForTesting(-1);
  EXPECT_EQ(Joined(full.calls), "prepare begin dc1 print1 dc2 end");

  TestClient ok;
  CPrintInfo info4;
  EXPECT_FALSE(PrintToPdfFile(ok, info4, (dir + "/no/such/folder/x.pdf").c_str()));
  EXPECT_FALSE(PrintToPdfFile(ok, info4, ""));

  EXPECT_EQ(testenv::ReadFile(path), "old");
}

} // namespace
