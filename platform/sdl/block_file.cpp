// block_file.cpp -- a file read through SDL_RWops a large block at a time: the music the mixer streams
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/sdl/backend.h"

// The mixer asks a streamed sound for a few kilobytes on each of its passes, and where the
// file stands before each: from SDL's own file that is a seek, a read split in two by stdio's
// buffer, and another seek, some forty times a second. Here the file is read 64 kB at a time
// and where the reader stands is kept in memory; seeks cost nothing until the next read.

namespace {

constexpr size_t kBlockBytes = 64 * 1024;

struct BlockFile {
  SDL_RWops* file = nullptr;  // the file itself
  Sint64 size = -1;
  Sint64 position = 0;     // where the reader stands
  Sint64 blockStart = 0;   // the file offset of block[0]
  size_t blockLength = 0;  // bytes of block that hold the file from there
  Uint8 block[kBlockBytes];
};

BlockFile* Of(SDL_RWops* context) { return static_cast<BlockFile*>(context->hidden.unknown.data1); }

Sint64 SDLCALL Size(SDL_RWops* context) { return Of(context)->size; }

Sint64 SDLCALL Seek(SDL_RWops* context, Sint64 offset, int whence) {
  BlockFile* f = Of(context);
  Sint64 base = 0;
  switch (whence) {
    case RW_SEEK_SET:
      break;
    case RW_SEEK_CUR:
      base = f->position;
      break;
    case RW_SEEK_END:
      if (f->size < 0) return SDL_SetError("the file's size is unknown");
      base = f->size;
      break;
    default:
      return SDL_SetError("no such place to seek from: %d", whence);
  }
  if (offset < -base) return SDL_SetError("cannot seek before the start of the file");
  f->position = base + offset;
  return f->position;
}

// As fread: the whole objects read, the reader past every byte read.
size_t SDLCALL Read(SDL_RWops* context, void* ptr, size_t size, size_t maxnum) {
  BlockFile* f = Of(context);
  if (size == 0 || maxnum == 0) return 0;
  size_t wanted = maxnum > SIZE_MAX / size ? SIZE_MAX / size * size : size * maxnum;
  Uint8* out = static_cast<Uint8*>(ptr);
  size_t done = 0;
  while (done < wanted) {
    Sint64 into = f->position - f->blockStart;
    if (into >= 0 && into < static_cast<Sint64>(f->blockLength)) {
      size_t n = std::min(f->blockLength - static_cast<size_t>(into), wanted - done);
      std::memcpy(out + done, f->block + into, n);
      done += n;
      f->position += static_cast<Sint64>(n);
      continue;
    }
    f->blockLength = 0;
    if (SDL_RWseek(f->file, f->position, RW_SEEK_SET) != f->position) break;
    f->blockStart = f->position;
    f->blockLength = SDL_RWread(f->file, f->block, 1, kBlockBytes);
    if (f->blockLength == 0) break;  // the end of the file, or it cannot be read
  }
  return done / size;
}

size_t SDLCALL Write(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("the file is open for reading only");
  return 0;
}

int SDLCALL Close(SDL_RWops* context) {
  BlockFile* f = Of(context);
  int result = SDL_RWclose(f->file);
  delete f;
  SDL_FreeRW(context);
  return result;
}

}  // namespace

SDL_RWops* OpenBlockFile(const char* path) {
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (file == nullptr) return nullptr;
  BlockFile* f = new (std::nothrow) BlockFile;
  SDL_RWops* context = f != nullptr ? SDL_AllocRW() : nullptr;
  if (context == nullptr) {
    delete f;
    SDL_RWclose(file);
    SDL_SetError("out of memory for %s", path);
    return nullptr;
  }
  f->file = file;
  f->size = SDL_RWsize(file);
  context->size = Size;
  context->seek = Seek;
  context->read = Read;
  context->write = Write;
  context->close = Close;
  context->type = SDL_RWOPS_UNKNOWN;
  context->hidden.unknown.data1 = f;
  return context;
}
