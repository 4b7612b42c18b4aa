// face_file.h -- a TrueType or OpenType face read as stb_truetype needs it: its small tables whole, its outlines one glyph at a time
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <stb_truetype.h>

// A face's outlines are most of its file (5.7 of IPAGothic's 6.2 MB) and the game draws a few
// hundred of its glyphs, so stb_truetype reads a face of our own making: the file's character
// map and metrics whole, and only the outlines read so far. Its glyphs go by two numbers: the
// file's, which the character map gives and the metrics take, and the order their outlines were
// read in, which stb_truetype's outline calls take. ReadOutline turns the one into the other.
struct FaceFile {
  std::FILE* file = nullptr;  // open as long as the face is: the outlines still to read
  bool cff = false;           // outlines in a CFF table, read whole and numbered as in the file
  long fileGlyfAt = 0;        // the file's glyf table: where it begins and its length, bytes
  long fileGlyfLength = 0;
  std::vector<std::uint32_t> fileGlyphStarts;  // the file's loca: glyph g takes [g, g + 1) of glyf
  std::vector<int> readAs;  // per glyph of the file: the number it was read as, or below 0
  int outlinesRead = 0;
  std::vector<unsigned char> data;  // what stb_truetype reads: the tables, then the outlines read
  std::size_t locaAt = 0;           // data's loca, with room for every glyph of the file
  std::size_t glyfAt = 0;           // data's glyf, the last table: grows with each outline read
  stbtt_fontinfo info{};
};

// Reads the face at `index` in the file (0 unless it is a collection). False, with *why saying
// why in a few words, when the file is missing or is no TrueType or OpenType face, or a damaged one.
bool OpenFaceFile(const char* path, int index, FaceFile* face, const char** why);
void CloseFaceFile(FaceFile* face);  // frees its memory too; a closed face may be opened again

// The number stb_truetype's outline calls (stbtt_GetGlyphBitmapBox, stbtt_MakeGlyphBitmap)
// take for the file's glyph, its outline read from the file first if it has not been; -1 when
// it cannot be read (it then draws nothing). May move face->data; face->info follows it.
int ReadOutline(FaceFile* face, int glyph);
