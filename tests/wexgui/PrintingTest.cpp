// Guards the printing of views: a view printed to a PDF file gives one page per printed page
// with the view's texts on them; the print commands reach the file and tell direct from asked
// printing; a direct print without a printer goes beside the document; a failed file is
// reported; the preview opens with the view's pages and draws them through the view.

#include "GuiTestEnv.h"

#include "wexgui/Document.h"
#include "wexgui/FrameWnd.h"
#include "wexgui/Printing.h"

#include "tests/support/TestEnv.h"
#include "tests/wexgui/PdfInspect.h"

#include <wx/print.h>

#include <gtest/gtest.h>

#include <cstdio>

// Drives a frame with one active view and checks what arrives in PDF files, message boxes and the
// preview. The fixture builds frame, view and document anew for each test. CPlanView counts the
// printing calls it gets and keeps the flags of the last job, which the tests compare with the
// pages read back from the file. Print commands go to the frame and reach the view from there,
// while a hook set by the test supplies the file name. TearDown drops that hook and closes the
// preview before the frame goes.
GUITEST_ENVIRONMENT();

namespace {

using pdftest::PdfPages;
using pdftest::PdfText;

class CPlanDoc : public CDocument
{
};

// A diagram of two pages: the page number and a tank label, drawn at the page's scale.
class CPlanView : public CView
{
public:
  BOOL refuse = FALSE;
  // One counter for each printing override below. begun and ended have to agree once a job or
  // preview run is over.
  int prepared = 0, begun = 0, printed = 0, ended = 0;
  BOOL lastPreview = FALSE, lastDirect = FALSE;
  void OnDraw(CDC* pDC) override
  {
    CFont font;
    font.CreateFont(-80, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, "Sans");
    CFont* old = pDC->SelectObject(&font);
    pDC->TextOut(200, 400, CString("Tank T-101 level"));
    pDC->SelectObject(old);
    pDC->Ellipse(200, 600, 800, 1200);
  }
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override
  {
    // Counted and copied before the refusal, so a refused call can be seen as well.
    ++prepared;
    lastPreview = pInfo->m_bPreview;
    lastDirect = pInfo->m_bDirect;
    if (refuse)
      return FALSE;
    pInfo->SetMaxPage(2);
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override { ++begun; }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
  {
    ++printed;
    CString s;
    s.Format("Sheet %u of 2", pInfo->m_nCurPage);
    pDC->TextOut(200, 200, s);
    // The base class draws the page body through OnDraw. Without this call the pages would carry
    // the sheet line but not the tank label.
    CView::OnPrint(pDC, pInfo);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { ++ended; }
  DECLARE_MESSAGE_MAP()
};

// Asked and direct printing share one handler, which has to tell the two commands apart itself.
BEGIN_MESSAGE_MAP(CPlanView, CView)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

class Printing : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Frame and view are made with new and not deleted by the fixture; TearDown ends them through
    // DestroyWindow.
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Plan"));
    view = new CPlanView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), frame, AFX_IDW_PANE_FIRST));
    // An auto-deleting document deletes itself when its last view goes, which must not happen to a
    // member object.
    doc.m_bAutoDelete = FALSE;  // the fixture owns it
    doc.AddView(view);
    doc.SetTitle("Boiler plan");
    // The frame passes commands on to its active view; the tests rely on this when they send
    // WM_COMMAND to the frame.
    frame->SetActiveView(view, FALSE);
    frame->ShowWindow(SW_SHOW);
    boxes.Install();
  }
  void TearDown() override
  {
    // The hooks capture locals of the test body by reference, and those are gone by now, so the
    // hook is dropped first.
    WEXPSetPrintDestinationForTesting(nullptr);
    // The preview draws through the view, so it is closed, and the close is pumped through, before
    // the frame and its view are destroyed.
    if (wxPrintPreview* p = WEXPGetPrintPreview())
      p->GetFrame()->Close(true);
    guitest::Pump();
    frame->DestroyWindow();
    guitest::Pump();
  }
  CFrameWnd* frame = nullptr;
  CPlanView* view = nullptr;
  CPlanDoc doc;
  guitest::MessageBoxes boxes;
};

TEST_F(Printing, AViewPrintsToAPdfFileWithItsPagesAndTexts)
{
  const std::string path = testenv::MakeDir("pdf") + "/plan.pdf";
  ASSERT_TRUE(PrintViewToPdf(view, path.c_str()));
  EXPECT_EQ(view->prepared, 1);
  // Printing to a named file counts as direct although no print command was sent.
  EXPECT_TRUE(view->lastDirect);
  EXPECT_FALSE(view->lastPreview);
  EXPECT_EQ(view->begun, 1);
  EXPECT_EQ(view->printed, 2);
  EXPECT_EQ(view->ended, 1);
  ASSERT_EQ(PdfPages(path), 2);
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    const std::string text = PdfText(path, page, /*bLayout=*/true);
    EXPECT_NE(text.find("Sheet " + std::to_string(page) + " of 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Tank T-101 level"), std::string::npos) << text;
  }
  EXPECT_TRUE(boxes.texts.empty());

  view->refuse = TRUE;
  // Replaces the good PDF from above with known bytes, so that any touch by the refused job would
  // show.
  testenv::WriteFile(path, "old");
  EXPECT_FALSE(PrintViewToPdf(view, path.c_str()));
  EXPECT_EQ(testenv::ReadFile(path), "old");
}

TEST_F(Printing, PrintCommandsGoToTheChosenFile)
{
  const std::string dir = testenv::MakeDir("commands");
  std::vector<BOOL> asked;
  // Notes the kind of printing and answers with a different name for each, so the two files prove
  // which way each command went.
  WEXPSetPrintDestinationForTesting([&](CView* pView, BOOL bDirect) {
    EXPECT_EQ(pView, view);
    asked.push_back(bDirect);
    return CString((dir + (bDirect ? "/direct.pdf" : "/asked.pdf")).c_str());
  });
  // Through the frame, as the ribbon and menus send them.
  frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
  EXPECT_EQ(asked, (std::vector<BOOL>{FALSE, TRUE}));
  EXPECT_EQ(PdfPages(dir + "/asked.pdf"), 2);
  EXPECT_EQ(PdfPages(dir + "/direct.pdf"), 2);

  // Cancelled: nothing is printed.
  WEXPSetPrintDestinationForTesting([&](CView*, BOOL) { return CString(); });
  // Two jobs of two pages have already raised the counter to 4, so the check compares with this
  // value and not with zero.
  const int printed = view->printed;
  frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  EXPECT_EQ(view->printed, printed);
  EXPECT_TRUE(boxes.texts.empty());

  // A file that cannot be written is reported by name.
  const std::string bad = dir + "/missing/folder/x.pdf";
  WEXPSetPrintDestinationForTesting([&](CView*, BOOL) { return CString(bad.c_str()); });
  frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  // Stops the test here if there is no box, because the next line reads the first entry.
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].Find(bad.c_str()), -1);
}

TEST_F(Printing, DirectPrintsWithoutAPrinterGoBesideTheDocument)
{
  struct Case
  {
    const char* name;
    const char* path;
    const char* title;
    std::string expected;
  };
  // HOME has to be set, since a std::string cannot be built from a null pointer.
  const std::string home = getenv("HOME");
  // Only a dot within the last part of the path, and not at its start, begins an extension:
  // boiler.jmg loses .jmg, while .plan just gains .pdf. A slash in a title would read as a folder,
  // so a/b becomes a_b.
  const Case cases[] = {
    {"the extension is replaced", "/data/plans/boiler.jmg", "boiler.jmg", "/data/plans/boiler.pdf"},
    {"a dot in a folder is no extension", "/data/v1.2/boiler", "boiler", "/data/v1.2/boiler.pdf"},
    {"a hidden file keeps its name", "/data/.plan", ".plan", "/data/.plan.pdf"},
    {"never saved: the title in the home folder", "", "Diagram1", home + "/Diagram1.pdf"},
    {"a title with a slash", "", "a/b", home + "/a_b.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.path)
      doc.SetPathName(c.path, FALSE);
    else
      doc.SetPathName("", FALSE);
    // Set after the path, so the row's own title stands whatever SetPathName does to the title.
    doc.SetTitle(c.title);
    EXPECT_EQ(WEXPDefaultPdfPath(view), CString(c.expected.c_str()));
  }
}

TEST_F(Printing, PreviewShowsTheViewsPages)
{
  ASSERT_TRUE(WEXPPrintPreview(view, nullptr));
  EXPECT_TRUE(view->lastPreview);
  wxPrintPreview* preview = WEXPGetPrintPreview();
  ASSERT_TRUE(preview);
  guitest::Pump();
  EXPECT_EQ(preview->GetMinPage(), 1);
  EXPECT_EQ(preview->GetMaxPage(), 2);
  // Opening the preview may have drawn pages already, so the test asks for growth and not for an
  // exact count.
  const int before = view->printed;
  ASSERT_TRUE(preview->SetCurrentPage(2));
  guitest::Pump();
  EXPECT_GT(view->printed, before);
  // However many runs the preview makes, each begin must have had its end.
  EXPECT_EQ(view->begun, view->ended);

  // The command opens it again in place of the open one.
  frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  guitest::Pump();
  ASSERT_TRUE(WEXPGetPrintPreview());
  // One close is enough after two openings, because the second preview took the place of the
  // first.
  WEXPGetPrintPreview()->GetFrame()->Close(true);
  guitest::Pump();
  EXPECT_FALSE(WEXPGetPrintPreview());

  view->refuse = TRUE;
  // No preview is open at this point, so the null check that follows cannot be misled by an older
  // one.
  EXPECT_FALSE(WEXPPrintPreview(view, nullptr));
  EXPECT_FALSE(WEXPGetPrintPreview());
}

} // namespace
