// Text layout on real font metrics: lines, wrapping, alignment, best fit and character boxes.
#include "platform/ui/text_layout.hpp"

#include <algorithm>

#include "platform/ui/font_metrics.hpp"

namespace tessalo::ui {

namespace {

// Turns UTF-8 text into lines and a positioned box per character. layoutText decodes the text,
// settles on a font size, has breakLines split it, then places the lines around the rectangle's
// centre. Best fit runs the same line breaking at trial sizes, and the preferred-size functions
// reuse it too, so their results follow the same wrapping rules. The layout functions work with
// the metrics passed to them; the pointer below is just what current() hands out, held without
// ownership, so its object must outlive its use.
FontMetrics* g_current = nullptr;

struct Line final {
  std::size_t begin = 0;  // code point range [begin, end) of the text, without the line break
  std::size_t end = 0;
  float width = 0.0f;
};

// The pen's step from character i to the next: advance plus kerning for the pair. It reads t[i +
// 1], which may already belong to the next line, so callers use the bare advance for a line's last
// character.
float advanceOf(FontMetrics& m, const TextSettings& s, int size, const std::u32string& t, std::size_t i) {
  float a = m.glyph(s.font, size, t[i]).advance;
  if (i + 1 < t.size() && t[i + 1] != U'\n') a += m.kerning(s.font, size, t[i], t[i + 1]);
  return a;
}

// The width of [begin, end) without trailing spaces.
float measure(FontMetrics& m, const TextSettings& s, int size, const std::u32string& t, std::size_t begin,
              std::size_t end) {
  while (end > begin && t[end - 1] == U' ') --end;
  // The last character adds its bare advance, so "AV" broken after "A" is not narrowed by the
  // kerning of a pair that no longer stands together. A range of spaces measures 0.
  float w = 0.0f;
  for (std::size_t i = begin; i < end; ++i) {
    w += (i + 1 == end) ? m.glyph(s.font, size, t[i]).advance : advanceOf(m, s, size, t, i);
  }
  return w;
}

// Splits at line breaks first, then wraps inside each paragraph. There is at least one line: empty
// text gives one empty line, and "a\n" gives [0,1) and [2,2).
std::vector<Line> breakLines(FontMetrics& m, const TextSettings& s, int size, const std::u32string& t, bool wrap,
                             float maxWidth) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start <= t.size()) {
    std::size_t paraEnd = t.find(U'\n', start);
    if (paraEnd == std::u32string::npos) paraEnd = t.size();
    // A width of zero or less cannot hold a word, so it also turns wrapping off.
    if (!wrap || maxWidth <= 0.0f) {
      lines.push_back({start, paraEnd, measure(m, s, size, t, start, paraEnd)});
    } else {
      std::size_t lineStart = start;
      while (true) {
        // Grow word by word; a word that alone is wider than the line is cut between characters.
        std::size_t lastFit = lineStart;
        std::size_t i = lineStart;
        while (i < paraEnd) {
          // The spaces before a word are taken together with it, so they count towards the width
          // once the word joins the line.
          std::size_t wordEnd = i;
          while (wordEnd < paraEnd && t[wordEnd] == U' ') ++wordEnd;
          while (wordEnd < paraEnd && t[wordEnd] != U' ') ++wordEnd;
          // Measured from the line's start again, so kerning and inner spaces are included; the
          // small margin absorbs float rounding.
          if (measure(m, s, size, t, lineStart, wordEnd) <= maxWidth + 0.01f) {
            lastFit = wordEnd;
            i = wordEnd;
            continue;
          }
          if (lastFit == lineStart) {
            // Takes at least one character even if it is wider than the line; otherwise lineStart
            // would not move and the loop would not end.
            std::size_t c = lineStart + 1;
            while (c < wordEnd && measure(m, s, size, t, lineStart, c + 1) <= maxWidth + 0.01f) ++c;
            lastFit = c;
          }
          break;
        }
        if (i >= paraEnd) lastFit = paraEnd;
        lines.push_back({lineStart, lastFit, measure(m, s, size, t, lineStart, lastFit)});
        if (lastFit >= paraEnd) break;
        // Spaces at a wrap belong to neither line. With room for two letters, "aa bb" becomes
        // [0,2) and [3,5), and index 2 is left for layoutText to place. If just spaces remain, no
        // further line is made.
        lineStart = lastFit;
        while (lineStart < paraEnd && t[lineStart] == U' ') ++lineStart;
        if (lineStart >= paraEnd) break;
      }
    }
    if (paraEnd >= t.size()) break;
    start = paraEnd + 1;
  }
  return lines;
}

// A size fits when every line lies inside the rectangle and no word had to be cut between characters
// to get there: a word split over two lines reads as two words, so a smaller size that keeps it whole
// is the better fit.
bool fits(FontMetrics& m, const TextSettings& s, int size, const std::u32string& t) {
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const auto lines = breakLines(m, s, size, t, wrap, s.extents.x);
  const float lineH = m.lineHeight(s.font, size) * s.lineSpacing;
  // Height is checked over the full line count, before the widths.
  if (static_cast<float>(lines.size()) * lineH > s.extents.y + 0.01f) return false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const Line& l = lines[k];
    if (l.width > s.extents.x + 0.01f) return false;
    // The next line starts exactly at this one's end when nothing was skipped between them. "abcd"
    // in a width for three glyphs gives [0,3) and [3,4), a cut; a wrap at a space or a line break
    // leaves a gap instead.
    const bool cutInWord = k + 1 < lines.size() && lines[k + 1].begin == l.end && l.end > l.begin &&
                           l.end < t.size() && t[l.end - 1] != U' ' && t[l.end] != U' ' && t[l.end] != U'\n';
    if (cutInWord) return false;
  }
  return true;
}

}  // namespace

FontMetrics* FontMetrics::current() { return g_current; }

void FontMetrics::setCurrent(FontMetrics* metrics) { g_current = metrics; }

// The lead byte gives the sequence length and the top bits; each following byte adds six more. E2
// 82 AC goes 0x2, 0x82, 0x20AC.
std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<std::size_t>(k) >= n || (s[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!ok) {
      // Just the lead byte is given up, so what follows is decoded afresh: E2 41 gives U+FFFD and
      // then "A".
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Writes one to four bytes by the size of the code point: 0x20AC becomes E2 82 AC. A U+FFFD put in
// by decodeUtf8 is written as EF BF BD, so the invalid byte it replaced does not come back.
std::string encodeUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

TextLayoutResult layoutText(const std::string& text, const TextSettings& s, FontMetrics& m) {
  const std::u32string t = decodeUtf8(text);
  TextLayoutResult result;
  int size = std::max(1, s.fontSize);
  if (s.bestFit) {
    // Swapped limits are tolerated: minSize 40 with maxSize 10 searches 10 to 10.
    int lo = std::max(1, std::min(s.minSize, s.maxSize));
    int hi = std::max(lo, s.maxSize);
    // If no size fits, the smallest one is used.
    size = lo;
    // A binary search for the largest fitting size, relying on smaller sizes fitting whenever a
    // larger one does. From 10 to 40 it tries 25; if that fits, 33 is next.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (fits(m, s, mid, t)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  result.fontSize = size;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const auto lines = breakLines(m, s, size, t, wrap, s.extents.x);
  const float asc = m.ascent(s.font, size);
  const float desc = m.descent(s.font, size);
  const float lineH = m.lineHeight(s.font, size) * s.lineSpacing;
  const float total = static_cast<float>(lines.size()) * lineH;
  result.height = total;
  const float halfW = s.extents.x * 0.5f;
  const float halfH = s.extents.y * 0.5f;

  // y points up from the centre. In a rectangle 100 high with 60 of text, top is 50 for upper, 30
  // for middle and 10 for lower alignment.
  float top = halfH;
  switch (s.alignment) {
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
      top = total * 0.5f;
      break;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
      top = -halfH + total;
      break;
    default:
      break;
  }

  // Indexed like t, so character i of the decoded text is chars[i] whatever line it lands on.
  result.chars.resize(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) result.chars[i].codePoint = t[i];
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    result.lineWidths.push_back(line.width);
    result.width = std::max(result.width, line.width);
    // The box that is aligned: from the pen's start to its end, or around the ink.
    float boxWidth = line.width;
    float inkStart = 0.0f;
    if (s.alignByGeometry && line.end > line.begin) {
      float pen = 0.0f, left = 1e30f, right = -1e30f;
      for (std::size_t i = line.begin; i < line.end; ++i) {
        const GlyphMetrics g = m.glyph(s.font, size, t[i]);
        // Glyphs without ink move the pen but do not widen the ink box; a line of spaces keeps its
        // advance width.
        if (g.maxX > g.minX) {
          left = std::min(left, pen + g.minX);
          right = std::max(right, pen + g.maxX);
        }
        pen += (i + 1 < line.end) ? advanceOf(m, s, size, t, i) : g.advance;
      }
      if (right > left) {
        boxWidth = right - left;
        inkStart = left;
      }
    }
    float x = -halfW;
    switch (s.alignment) {
      case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
        x = -boxWidth * 0.5f;
        break;
      case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
        x = halfW - boxWidth;
        break;
      default:
        break;
    }
    // Puts the ink rather than the pen on the aligned edge: with halfW 50 and inkStart 2, left
    // alignment starts the pen at -52 and the ink at -50.
    x -= inkStart;
    const float boxTop = top - static_cast<float>(li) * lineH;
    // Centres the ascent-to-descent band in the line box; descent is negative below the baseline.
    // With boxTop 50, lineH 50, asc 30 and desc -10, the spare 10 is halved and the baseline is
    // 15.
    const float baseline = boxTop - (lineH - (asc - desc)) * 0.5f - asc;
    // Lines that fall below a truncating rectangle are not drawn; the first line always is.
    const bool cut = s.verticalOverflow == VerticalWrapMode::Truncate && li > 0 &&
                     boxTop - lineH < -halfH - 0.5f;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      LaidOutChar& c = result.chars[i];
      c.line = static_cast<int>(li);
      const GlyphMetrics g = m.glyph(s.font, size, t[i]);
      const bool ink = g.maxX > g.minX && g.maxY > g.minY;
      // Without ink the box is flat on the baseline and as wide as the advance.
      const float x0 = ink ? x + g.minX : x;
      const float x1 = ink ? x + g.maxX : x + g.advance;
      const float y0 = ink ? baseline + g.minY : baseline;
      const float y1 = ink ? baseline + g.maxY : baseline;
      c.corners[0] = {x0, y0};
      c.corners[1] = {x0, y1};
      c.corners[2] = {x1, y1};
      c.corners[3] = {x1, y0};
      c.pen = {x, baseline};
      c.visible = ink && !cut;
      c.cut = ink && cut;
      x += (i + 1 < line.end) ? advanceOf(m, s, size, t, i) : g.advance;
    }
    // Characters between this line's end and the next line's start (spaces at a wrap, the line
    // break) sit at the end of this line, invisible.
    const std::size_t nextBegin = li + 1 < lines.size() ? lines[li + 1].begin : t.size();
    // On the last line this runs to the end of the text, so leftover spaces get a line and a
    // position too.
    for (std::size_t i = line.end; i < nextBegin; ++i) {
      LaidOutChar& c = result.chars[i];
      c.line = static_cast<int>(li);
      for (auto& corner : c.corners) corner = {x, baseline};
      c.pen = {x, baseline};
      c.visible = false;
    }
  }
  return result;
}

// Best fit and the rectangle play no part. Trailing spaces do not count, and empty text gives 0.
float preferredWidth(const std::string& text, const TextSettings& s, FontMetrics& m) {
  const std::u32string t = decodeUtf8(text);
  float w = 0.0f;
  for (const Line& l : breakLines(m, s, std::max(1, s.fontSize), t, false, 0.0f)) w = std::max(w, l.width);
  return w;
}

// Empty text still takes one line's height, since breakLines returns one empty line.
float preferredHeight(const std::string& text, const TextSettings& s, FontMetrics& m) {
  const std::u32string t = decodeUtf8(text);
  const int size = std::max(1, s.fontSize);
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const auto lines = breakLines(m, s, size, t, wrap, s.extents.x);
  return static_cast<float>(lines.size()) * m.lineHeight(s.font, size) * s.lineSpacing;
}

}  // namespace tessalo::ui
