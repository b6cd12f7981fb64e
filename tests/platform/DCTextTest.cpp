// Guards CDC's text: sizes follow GDI's font heights (negative = character, positive = cell),
// Chinese text draws with the system's CJK fonts, alignment and background modes, DrawText's
// formatting flags, that broken UTF-8 still draws instead of failing, and that text drawn again
// from a cached mask has exactly the pixels Pango gives.

#include "DCTestUtil.h"

#include <pango/pangocairo.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// DCText.cpp counts the texts drawn from a cached mask, so that a test knows which path drew.
namespace cdc_text {
// Draws text through CDC onto small white bitmaps and judges the result by measurement: text
// extents, the bounding box of the ink, counts of changed pixels and single probes. The mask tests
// go further and compare two canvases pixel by pixel, one whose text sink keeps Pango drawing and
// one free to use a cached mask. MaskedDraws proves which path drew, and its count runs on between
// tests, so callers take a difference. The DrawText tests place known strings in rectangles and
// check where the ink ends up.
long MaskedDraws();
}

using namespace dctest;

namespace {

// Fills the caller's font and returns its address, so that the call can stand inside SelectObject.
// The escapement goes in as both escapement and orientation, in tenths of a degree: 900 is a
// quarter turn.
CFont* MakeFont(CFont& f, int height, const char* face = "Sans", int weight = FW_NORMAL, BYTE underline = 0,
                int escapement = 0)
{
  f.CreateFont(height, 0, escapement, escapement, weight, 0, underline, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
  return &f;
}

// Four ideographs; the factor 4 in the width checks comes from here.
const char kChinese[] = "中文测试";

TEST(DCText, ExtentsGrowWithTheFontSize)
{
  CImageDC dc(10, 10);
  const int heights[] = {-8, -12, -16, -24, -32, -48};
  // Starting at zero makes the first round prove that the extents are positive; later rounds prove
  // strict growth.
  CSize last(0, 0);
  for (int h : heights) {
    SCOPED_TRACE(h);
    CFont f;
    dc.SelectObject(MakeFont(f, h));
    const CSize latin = dc.GetTextExtent("Hello, world");
    const CSize cjk = dc.GetTextExtent(kChinese);
    EXPECT_GT(latin.cx, last.cx);
    EXPECT_GT(latin.cy, last.cy);
    // A negative height asks for the character height, and the cell adds leading to it, so the
    // extent may not be smaller than the number asked for.
    EXPECT_GE(latin.cy, -h);
    // Ideographs are about one em wide each.
    EXPECT_GE(cjk.cx, 4 * -h * 8 / 10);
    // The two bounds allow 0.8 to 1.2 em for each character. For -16 that is 512 / 10 = 51 to 768
    // / 10 = 76 pixels.
    EXPECT_LE(cjk.cx, 4 * -h * 12 / 10);
    last = latin;
  }
  // An empty string has no width but still reports the line height, here that of the last size in
  // the list.
  EXPECT_EQ(dc.GetTextExtent("", 0), CSize(0, last.cy));
}

TEST(DCText, NegativeHeightIsTheCharacterPositiveTheCell)
{
  CImageDC dc(10, 10);
  for (int h : {12, 20, 33}) {
    SCOPED_TRACE(h);
    CFont cell, character;
    TEXTMETRIC tm{};
    // The same number is asked for with both signs, first as a cell height and then as a character
    // height.
    dc.SelectObject(MakeFont(cell, h));
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_NEAR(tm.tmHeight, h, 1);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    dc.SelectObject(MakeFont(character, -h));
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    // Internal leading now comes on top of h, so this cell is taller than the one above; taking
    // the leading off again must give back h within a pixel.
    EXPECT_GT(tm.tmHeight, h);
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, h, 1);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  }
}

TEST(DCText, ChineseDrawsInkWithASystemFont)
{
  // The font system must cover the characters (no missing-glyph boxes).
  PangoFontMap* map = pango_cairo_font_map_get_default();
  // The default font map belongs to Pango and is not released here; the context and the layout are
  // ours and are.
  PangoContext* ctx = pango_font_map_create_context(map);
  PangoLayout* layout = pango_layout_new(ctx);
  pango_layout_set_text(layout, kChinese, -1);
  EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0);
  g_object_unref(layout);
  g_object_unref(ctx);

  // The loop covers a generic family, a Chinese face and a Latin one, so characters that the named
  // face lacks must be found in another font.
  for (const char* face : {"Sans", "宋体", "Arial"}) {
    SCOPED_TRACE(face);
    CImageDC dc(120, 40);
    CFont f;
    dc.SelectObject(MakeFont(f, -20, face));
    dc.SetBkMode(TRANSPARENT);
    ASSERT_TRUE(dc.TextOut(5, 5, kChinese));
    const CRect ink = InkBox(dc, kWhite);
    EXPECT_GT(CountNot(dc, CRect(0, 0, 120, 40), kWhite), 100);
    // Four characters at 20 pixels take about 80, so 60 asks for the greater part of the string
    // and not just one glyph.
    EXPECT_GE(ink.Width(), 60);
    EXPECT_GE(ink.left, 5);
    EXPECT_GE(ink.top, 5);
  }
}

TEST(DCText, AlignmentAroundTheReferencePoint)
{
  struct Case
  {
    const char* name;
    UINT align;
    // Both flags are compared for equality, so false is a demand too: the ink must then reach past
    // the reference point.
    bool inkLeftOfX, inkAboveY;
  } cases[] = {
    {"LeftTop", TA_LEFT | TA_TOP, false, false},
    {"RightTop", TA_RIGHT | TA_TOP, true, false},
    {"LeftBottom", TA_LEFT | TA_BOTTOM, false, true},
    {"LeftBaseline", TA_LEFT | TA_BASELINE, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImageDC dc(200, 100);
    CFont f;
    dc.SelectObject(MakeFont(f, -20));
    dc.SetTextAlign(c.align);
    dc.SetBkMode(TRANSPARENT);
    // None of these letters has a descender. Their ink therefore ends at the baseline, which is
    // why LeftBaseline expects it above y just as LeftBottom does.
    dc.TextOut(100, 50, "Hxh");
    const CRect ink = InkBox(dc, kWhite);
    ASSERT_FALSE(ink.IsRectEmpty());
    // CRect's right edge is exclusive, so ink that ends at x = 100 gives at most 100; 101 leaves
    // one pixel of slack for soft edges.
    EXPECT_EQ(ink.right <= 101, c.inkLeftOfX);
    EXPECT_EQ(ink.bottom <= 51, c.inkAboveY);
  }
  CImageDC dc(200, 100);
  CFont f;
  dc.SelectObject(MakeFont(f, -20));
  dc.SetTextAlign(TA_CENTER | TA_TOP);
  dc.TextOut(100, 10, "HHHH");
  const CRect ink = InkBox(dc, kWhite);
  EXPECT_NEAR((ink.left + ink.right) / 2, 100, 2);
}

TEST(DCText, BackgroundModeAndUpdateCp)
{
  CImageDC dc(200, 60);
  CFont f;
  dc.SelectObject(MakeFont(f, -16));
  // Only the colour is set here: the test relies on a new DC starting in OPAQUE mode.
  dc.SetBkColor(kRed);
  dc.TextOut(10, 10, "ab");
  EXPECT_EQ(Px(dc, 10, 10), kRed);  // the cell's corner is background, not glyph
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(10, 35, "ab");
  EXPECT_EQ(Px(dc, 10, 35), kWhite);

  const CSize ext = dc.GetTextExtent("abc");
  // With TA_UPDATECP the text starts at the current position and the coordinates given to TextOut
  // are ignored. Afterwards x has moved on by the text's width, and y stays.
  dc.SetTextAlign(TA_UPDATECP);
  dc.MoveTo(20, 0);
  dc.TextOut(0, 0, "abc");
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(20 + ext.cx, 0));
}

TEST(DCText, ExtTextOutOpaqueClippedAndAdvances)
{
  CImageDC dc(200, 60);
  CFont f;
  dc.SelectObject(MakeFont(f, -30));
  dc.SetBkColor(kBlue);
  dc.SetBkMode(TRANSPARENT);
  const CRect r(10, 10, 30, 40);
  // ETO_OPAQUE fills the rectangle even though the background mode is TRANSPARENT, and ETO_CLIPPED
  // cuts off the letters that are too wide for it.
  ASSERT_TRUE(dc.ExtTextOut(10, 10, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWW", 6, nullptr));
  // The right and bottom edges are exclusive, so (29, 39) is the last pixel inside (10, 10, 30,
  // 40).
  EXPECT_EQ(Px(dc, 29, 39), kBlue);
  EXPECT_EQ(CountNot(dc, CRect(30, 0, 200, 60), kWhite), 0);  // clipped
  CImageDC spaced(300, 40);
  spaced.SelectObject(MakeFont(f, -20));
  // The advances replace the font's own: the letters start at x = 0, 50 and 100. Ink past 100
  // shows that the third one obeyed, since three narrow letters set normally end far to the left.
  const int dx[] = {50, 50, 50};
  spaced.SetBkMode(TRANSPARENT);
  spaced.ExtTextOut(0, 5, 0, nullptr, "iii", 3, dx);
  EXPECT_GT(InkBox(spaced, kWhite).right, 100);
}

TEST(DCText, ColourNoneDrawsNoGlyphs)
{
  CImageDC dc(100, 40);
  dc.SetTextColor(CLR_INVALID);
  // Without this the cell's background could be painted and would hide whether glyphs were left
  // out.
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(5, 5, "Hello");
  EXPECT_EQ(CountNot(dc, CRect(0, 0, 100, 40), kWhite), 0);
}

TEST(DCText, BrokenUtf8StillDraws)
{
  CImageDC dc(100, 40);
  // Holds a three-byte character cut short, a zero byte in the middle and a byte that UTF-8 never
  // uses. The literal is split because the hex escape would otherwise swallow the following "b" as
  // another digit.
  const char bad[] = "a\xE4\xB8""b\0c\xFF";
  // The length is passed as sizeof less the terminator, 7 bytes; strlen would stop at the inner
  // zero after 4.
  EXPECT_TRUE(dc.TextOut(2, 2, bad, sizeof bad - 1));
  EXPECT_GT(CountNot(dc, CRect(0, 0, 100, 40), kWhite), 0);
  EXPECT_GT(dc.GetTextExtent(bad, sizeof bad - 1).cx, 0);
  // A face name in code page 936 bytes, as old files hold them.
  CFont f;
  // These bytes are not valid UTF-8 either, so the name cannot go to Pango as it stands; measuring
  // must still give a width.
  MakeFont(f, -14, "\xCB\xCE\xCC\xE5");
  dc.SelectObject(&f);
  EXPECT_GT(dc.GetTextExtent("abc").cx, 0);
}

TEST(DCText, EscapementTurnsTheText)
{
  CImageDC dc(100, 100);
  CFont f;
  dc.SelectObject(MakeFont(f, -16, "Sans", FW_NORMAL, 0, 900));
  dc.SetBkMode(TRANSPARENT);
  // A turn of 90 degrees makes the text run upwards, so it starts near the bottom edge to have
  // room.
  dc.TextOut(50, 90, "HHHHHH");
  const CRect ink = InkBox(dc, kWhite);
  EXPECT_GT(ink.Height(), 2 * ink.Width());
  EXPECT_LE(ink.bottom, 91);
}

TEST(DCText, UnderlineAddsInkBelowTheBaseline)
{
  CImageDC plain(100, 40), under(100, 40);
  CFont a, b;
  plain.SelectObject(MakeFont(a, -20));
  under.SelectObject(MakeFont(b, -20, "Sans", FW_NORMAL, 1));
  plain.TextOut(2, 2, "oooo");
  under.TextOut(2, 2, "oooo");
  // String, size and place are the same on both canvases, so the additional pixels can only be the
  // line.
  EXPECT_GT(CountNot(under, CRect(0, 0, 100, 40), kWhite), CountNot(plain, CRect(0, 0, 100, 40), kWhite));
}

// ---- text drawn again from its cached mask -----------------------------------------------------

// A colour image DC, or a memory DC on a monochrome bitmap; both white.
class TextCanvas
{
public:
  static constexpr int kW = 200, kH = 70;
  explicit TextCanvas(bool bMono) : m_bMono(bMono)
  {
    // Only the pair that the flag selects is set up; the other members stay empty and must not be
    // drawn on.
    if (bMono) {
      m_mem.CreateCompatibleDC(nullptr);
      m_bmp.CreateBitmap(kW, kH, 1, 1, nullptr);
      m_mem.SelectObject(&m_bmp);
    } else {
      m_img.Create(kW, kH);
    }
    Clear();
  }
  CDC& DC() { return m_bMono ? m_mem : static_cast<CDC&>(m_img); }
  void Clear() { DC().PatBlt(0, 0, kW, kH, WHITENESS); }
  // Lets a test rule out that two canvases match merely because both are blank.
  int Inked()
  {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        n += DC().GetPixel(x, y) != kWhite;
    return n;
  }
  // Pixels that differ from the other canvas's (colour bits only), with the first one named.
  int Differences(TextCanvas& other, std::string& first)
  {
    // Cairo may hold back drawing, so both surfaces are flushed before their memory is read
    // directly. Both must be image surfaces with 32 bits a pixel, also for the monochrome canvas.
    cairo_surface_t *a = DC().GetSurface(), *b = other.DC().GetSurface();
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        auto at = [x, y](cairo_surface_t* s) {
          // Rows are found by the stride, which is in bytes and may be larger than the width
          // needs.
          const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
          return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
        };
        // The count goes up only when the pixels differ, and the text is written only at the first
        // of them; without a difference it is left as it was.
        if (at(a) != at(b) && n++ == 0)
          first = "(" + std::to_string(x) + "," + std::to_string(y) + ") " + Hex(at(a)) + " vs " + Hex(at(b));
      }
    return n;
  }

private:
  bool m_bMono;
  CImageDC m_img;
  CDC m_mem;
  CBitmap m_bmp;
};

// The defaults describe plain text at the top left, and each case names only what it changes.
// Designated initialisers must follow the order of declaration, so moving a field means reordering
// the cases.
struct MaskCase
{
  const char* name;
  const char* text;
  UINT align = TA_LEFT | TA_TOP;
  int bkMode = TRANSPARENT;
  UINT options = 0;
  CRect rect = CRect();  ///< for options
  CRect clip = CRect();  ///< device pixels; with the second rectangle, a clip region of two pieces
  CRect clip2 = CRect();
  int height = -14;
  int weight = FW_NORMAL;
  BYTE italic = 0, underline = 0, strikeOut = 0, quality = DEFAULT_QUALITY;
  int charExtra = 0;
  int scale = 1;  ///< logical units per device pixel is 1 / scale (MM_ANISOTROPIC)
  bool mono = false;
  bool printing = false;  ///< a print job's DC draws its layouts for the page's text
  bool masked = true;  ///< drawn from the mask at the second drawing
};

// The same call on a DC whose text sink is set (a sink keeps the layout drawing, so it shows
// what Pango draws) and on a plain DC that draws it from the mask.
void DrawCase(CDC& dc, const MaskCase& c, CFont& font, CPoint at, COLORREF colour, CPoint* pPosAfter = nullptr)
{
  // Everything set below is undone by RestoreDC, so no case leaks its font, mapping or clip into
  // the next drawing.
  dc.SaveDC();
  dc.SelectObject(&font);
  if (c.scale != 1) {
    // The mode comes first because fixed modes such as MM_TEXT ignore the extents. With a scale of
    // 2, the point (52, 24) lands on device pixel (104, 48) and a height of -9 gives 18 pixels.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(c.scale, c.scale);
  }
  dc.SetTextAlign(c.align);
  dc.SetBkMode(c.bkMode);
  dc.SetBkColor(RGB(255, 230, 0));
  dc.SetTextColor(colour);
  dc.SetTextCharacterExtra(c.charExtra);
  if (!c.clip.IsRectEmpty()) {
    CRgn rgn, second;
    rgn.CreateRectRgnIndirect(&c.clip);
    // In ClipCutsAGlyph the union is a step: right of x = 58 only the rows above 30 remain. Text
    // starting at (52, 24) crosses that corner, so a mask must respect a clip that is no single
    // rectangle.
    if (!c.clip2.IsRectEmpty()) {
      second.CreateRectRgnIndirect(&c.clip2);
      rgn.CombineRgn(&rgn, &second, RGN_OR);
    }
    dc.SelectClipRgn(&rgn);
  }
  // Only the TA_UPDATECP cases start from here; the others use the point passed to ExtTextOut, so
  // both kinds begin at the same place.
  dc.MoveTo(at);
  EXPECT_TRUE(dc.ExtTextOut(at.x, at.y, c.options, c.options ? &c.rect : nullptr, c.text,
                            static_cast<UINT>(std::strlen(c.text)), nullptr));
  // Read before RestoreDC, which returns to the state saved at the top.
  if (pPosAfter)
    *pPosAfter = dc.GetCurrentPosition();
  dc.RestoreDC(-1);
}

TEST(DCTextMask, DrawsThePixelsPangoDraws)
{
  const MaskCase cases[] = {
    {.name = "LeftTop", .text = "100"},
    {.name = "CentreBaselineOpaque", .text = "50.0", .align = TA_CENTER | TA_BASELINE, .bkMode = OPAQUE},
    {.name = "RightBottom", .text = "kPa", .align = TA_RIGHT | TA_BOTTOM},
    {.name = "UpdateCp", .text = "Level", .align = TA_UPDATECP | TA_TOP},
    {.name = "UpdateCpRight", .text = "Level", .align = TA_UPDATECP | TA_RIGHT | TA_BASELINE, .bkMode = OPAQUE},
    {.name = "ClipCutsAGlyph", .text = "WMW", .bkMode = OPAQUE, .clip = CRect(0, 0, 58, 70),
     .clip2 = CRect(58, 0, 200, 30)},
    {.name = "EtoClippedOpaque", .text = "Temperature", .options = ETO_CLIPPED | ETO_OPAQUE,
     .rect = CRect(45, 22, 95, 34)},
    {.name = "EtoOpaqueOnly", .text = "0", .options = ETO_OPAQUE, .rect = CRect(40, 15, 120, 45)},
    {.name = "Underline", .text = "gyp_", .underline = 1},
    {.name = "StrikeOutBoldItalic", .text = "Alarm", .weight = FW_BOLD, .italic = 1, .strikeOut = 1},
    {.name = "NonAntialiased", .text = "Speed 42", .quality = NONANTIALIASED_QUALITY},
    {.name = "LargeFont", .text = "Ag", .bkMode = OPAQUE, .height = -40},
    {.name = "CharacterExtra", .text = "spaced", .charExtra = 3},
    {.name = "ScaledMapping", .text = "x2", .height = -9, .scale = 2},
    {.name = "ChineseAndLatin", .text = "液位 42%"},
    {.name = "TwoLines", .text = "top\nbottom"},
    {.name = "PartlyOffTheSurface", .text = "Overflowing the right edge"},
    {.name = "MonoBitmap", .text = "100", .bkMode = OPAQUE, .mono = true},
    {.name = "MonoBitmapClipped", .text = "WMW", .clip = CRect(0, 0, 60, 70), .mono = true},
    {.name = "Printing", .text = "100", .printing = true, .masked = false},
    // A character no font has draws a box with its code: that stays with Pango.
    {.name = "MissingGlyph", .text = "a\xF4\x8F\xBF\xBD", .masked = false},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    CFont font;
    font.CreateFont(c.height, 0, 0, 0, c.weight, c.italic, c.underline, c.strikeOut, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, c.quality, DEFAULT_PITCH, "Sans");
    TextCanvas direct(c.mono), cached(c.mono);
    direct.DC().SetTextSink([](cairo_t*, PangoLayout*) {});
    direct.DC().SetPrinting(c.printing);
    cached.DC().SetPrinting(c.printing);
    // Made at one place and colour, the mask must serve another.
    const CPoint first(57, 31);
    // Starting at 150 leaves 50 pixels up to the edge, so the mask is cut by the surface. The case
    // is picked by its name, so renaming it there means renaming it here.
    const CPoint second = std::string(c.name) == "PartlyOffTheSurface" ? CPoint(150, 30) : CPoint(52, 24);
    std::string where;
    // A mask is made at a text's second drawing, hence two passes. Soft edges blend over
    // themselves in the second one, but equally on both canvases, so they must still match.
    for (int i = 0; i < 2; ++i) {
      DrawCase(direct.DC(), c, font, first, kRed);
      DrawCase(cached.DC(), c, font, first, kRed);
    }
    EXPECT_EQ(cached.Differences(direct, where), 0) << "drawn twice at the first place; first at " << where;
    direct.Clear();
    cached.Clear();
    const long before = cdc_text::MaskedDraws();
    CPoint posDirect, posCached;
    DrawCase(direct.DC(), c, font, second, kBlue, &posDirect);
    DrawCase(cached.DC(), c, font, second, kBlue, &posCached);
    // Both drawings lie between the two readings. A count of 1 therefore also shows that the
    // direct canvas did not use a mask, which would have made it 2 and the comparison worthless.
    EXPECT_EQ(cdc_text::MaskedDraws() - before, c.masked ? 1 : 0);
    EXPECT_EQ(cached.Differences(direct, where), 0) << "first at " << where;
    EXPECT_EQ(posCached, posDirect);
    // Two blank canvases would match as well, so some ink is required.
    EXPECT_GT(direct.Inked(), 0);
  }
}

TEST(DCTextMask, ManyTextsBeyondTheCacheStayExact)
{
  // More texts than the layout cache holds: masks are made, dropped with their layouts and made
  // again, while one label drawn between them keeps its mask.
  CFont sans, mono;
  sans.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH, "Sans");
  // Switching to an unsmoothed font changes the text context's options, and back again.
  mono.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  NONANTIALIASED_QUALITY, DEFAULT_PITCH, "Sans");
  CImageDC direct(640, 400), cached(640, 400);
  direct.SetTextSink([](cairo_t*, PangoLayout*) {});
  const long before = cdc_text::MaskedDraws();
  for (int round = 0; round < 3; ++round) {
    for (CImageDC* dc : {&direct, &cached}) {
      dc->SetTextColor(round == 1 ? kBlue : kBlack);
      for (int i = 0; i < 150; ++i) {
        // Ten columns of 64 by fifteen rows of 26 pixels; each round is shifted a little, and the
        // canvases are not cleared in between, so a difference stays visible in later rounds.
        const int x = (i % 10) * 64 + round * 3, y = (i / 10) * 26 + round * 2;
        CString value;
        // The number repeats after 101 labels: i = 0 and i = 101 both give 0, and i = 15 gives 105
        // % 101 = 4. The round after the dot makes the texts of each round new.
        value.Format("%d.%d", i * 7 % 101, round);
        dc->SelectObject(i % 25 == 0 ? &mono : &sans);
        dc->TextOut(x, y, value);
        dc->TextOut(x + 20, y, value);  // the second drawing makes its mask
        dc->TextOut(x, y + 12, "kPa");
      }
    }
    std::string where;
    int differences = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 640; ++x)
        if (Px(direct, x, y) != Px(cached, x, y) && differences++ == 0)
          where = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    EXPECT_EQ(differences, 0) << "round " << round << ", first at " << where;
  }
  // The label "kPa" is drawn 450 times on the cached canvas, so a count above that proves that
  // some of the changing values came from masks too.
  EXPECT_GT(cdc_text::MaskedDraws() - before, 3 * 150);
}

// ---- DrawText ---------------------------------------------------------------------------------------

TEST(DCDrawText, CalcRectMeasuresWithoutDrawing)
{
  CImageDC dc(200, 200);
  CFont f;
  dc.SelectObject(MakeFont(f, -14));
  const CSize ext = dc.GetTextExtent("Measure me");
  // DT_CALCRECT keeps the left and top edges and replaces the others, so the starting size of one
  // pixel must not matter.
  CRect r(10, 10, 11, 11);
  const int h = dc.DrawText("Measure me", -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(h, ext.cy);
  EXPECT_EQ(r, CRect(10, 10, 10 + ext.cx, 10 + ext.cy));
  EXPECT_EQ(CountNot(dc, CRect(0, 0, 200, 200), kWhite), 0);

  // Word breaking in a narrow rectangle makes several lines.
  CRect narrow(0, 0, 60, 0);
  const int hw = dc.DrawText("one two three four five six", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
  // Measured against the height of a single line, the wrapped text must take three or more.
  EXPECT_GE(hw, 3 * ext.cy);
  EXPECT_LE(narrow.Width(), 60);
  EXPECT_EQ(narrow.Height(), hw);

  // "&" marks a mnemonic and takes no room, unless prefixes are off.
  CRect pr(0, 0, 0, 0), nr(0, 0, 0, 0);
  dc.DrawText("&File", -1, &pr, DT_CALCRECT | DT_SINGLELINE);
  dc.DrawText("&File", -1, &nr, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(pr.Width(), dc.GetTextExtent("File").cx);
  EXPECT_EQ(nr.Width(), dc.GetTextExtent("&File").cx);
}

TEST(DCDrawText, AlignmentInTheRectangle)
{
  struct Case
  {
    const char* name;
    UINT format;
    // Negative values are no coordinates: -1 selects the checks for the bottom right corner, -2
    // those for the top left.
    int expectX, expectY;  // expected ink centre
  } cases[] = {
    {"CentreMiddle", DT_CENTER | DT_VCENTER | DT_SINGLELINE, 100, 50},
    {"RightBottom", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, -1, -1},
    {"LeftTop", DT_LEFT | DT_TOP | DT_SINGLELINE, -2, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImageDC dc(200, 100);
    CFont f;
    dc.SelectObject(MakeFont(f, -16));
    CRect r(20, 10, 180, 90);
    dc.SetBkMode(TRANSPARENT);
    EXPECT_GT(dc.DrawText("HHHH", -1, &r, c.format), 0);
    const CRect ink = InkBox(dc, kWhite);
    ASSERT_FALSE(ink.IsRectEmpty());
    if (c.expectX >= 0) {
      EXPECT_NEAR((ink.left + ink.right) / 2, c.expectX, 2);
      // The tolerance is wider here because the line's cell is centred, while capitals leave its
      // descent empty.
      EXPECT_NEAR((ink.top + ink.bottom) / 2, c.expectY, 4);
    } else if (c.expectX == -1) {
      EXPECT_GE(ink.right, 175);
      EXPECT_GE(ink.bottom, 80);
    } else {
      EXPECT_LE(ink.left, 23);
      EXPECT_LE(ink.top, 16);
    }
  }
}

TEST(DCDrawText, EndEllipsisKeepsTheTextInItsRectangle)
{
  const char* text = "A long line that cannot fit in the rectangle";
  CImageDC full(300, 40), cut(300, 40);
  CFont a, b;
  full.SelectObject(MakeFont(a, -14));
  cut.SelectObject(MakeFont(b, -14));
  CRect r(0, 0, 80, 30);
  // With DT_NOCLIP the uncut text may run on, and its ink past 150 proves that it really is too
  // long for the 80 pixels.
  full.DrawText(text, -1, &r, DT_SINGLELINE | DT_NOCLIP);
  cut.DrawText(text, -1, &r, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
  EXPECT_GT(InkBox(full, kWhite).right, 150);
  // Nothing clips this drawing, so it stays inside only if the text itself was shortened; one
  // pixel of slack is allowed.
  EXPECT_LE(InkBox(cut, kWhite).right, 81);
  EXPECT_GT(CountNot(cut, CRect(0, 0, 80, 30), kWhite), 20);
  // Without DT_NOCLIP the rectangle clips.
  CImageDC clipped(300, 40);
  clipped.SelectObject(MakeFont(a, -14));
  clipped.DrawText(text, -1, &r, DT_SINGLELINE);
  EXPECT_LE(InkBox(clipped, kWhite).right, 80);
}

TEST(DCDrawText, OpaqueBackgroundAndChinese)
{
  CImageDC dc(200, 60);
  dc.SetBkColor(kRed);
  CRect r(0, 0, 200, 60);
  CFont f;
  dc.SelectObject(MakeFont(f, -16, "宋体"));
  EXPECT_GT(dc.DrawText(kChinese, -1, &r, DT_LEFT | DT_TOP), 0);
  EXPECT_EQ(Px(dc, 0, 0), kRed);
  // The background lies behind the line of text only and does not fill the rectangle, so the far
  // corner stays white.
  EXPECT_EQ(Px(dc, 199, 59), kWhite);
}

} // namespace
