// audio.cpp -- the waveOut device the shared mixer pulls from, fed by a thread of the backend's own
#include <windows.h>
// The headers below need windows.h first.
#include <mmsystem.h>

#include <cstdint>

#include "platform/audio/mixer.h"
#include "platform/system.h"
#include "platform/win32/backend.h"

// The device hands each finished buffer back and sets an event; the feeding thread mixes the next
// samples into it and queues it again. MixAudio may read the music's file, which waveOutProc must
// never do, so the device calls back nothing but the event. The thread also opens the device:
// where finding one is slow (Wine asking ALSA for cards that are not there takes most of a
// second) the first frame does not wait for it, and the music starts from its first frame when
// the device is there.

namespace {

constexpr int kBuffers = 4;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44100 Hz: 93 ms queued in all

CRITICAL_SECTION guard;      // device and paused, between the game's thread and the feeder
HWAVEOUT device = nullptr;   // nullptr until the feeder has opened it
bool paused = false;         // as the game last asked
HANDLE bufferDone = nullptr;  // set by the device for each buffer it finishes, and by AudioClose
HANDLE feeder = nullptr;
volatile LONG stopping = 0;
int deviceRate = 0;
std::int16_t samples[kBuffers][kBufferFrames * 2];
WAVEHDR headers[kBuffers];

bool Stopping() { return InterlockedCompareExchange(&stopping, 0, 0) != 0; }

void SayWhy(const char* what, MMRESULT result) {
  char text[MAXERRORLENGTH] = "";
  waveOutGetErrorTextA(result, text, sizeof text);
  WriteLog("%s (%s): sounds are off", what, text);
}

// Mixes into the buffer and queues it; false when the device refuses it.
bool Queue(HWAVEOUT to, WAVEHDR* header) {
  MixAudio(reinterpret_cast<std::int16_t*>(header->lpData), kBufferFrames);
  header->dwFlags &= ~WHDR_DONE;
  MMRESULT result = waveOutWrite(to, header, sizeof *header);
  if (result == MMSYSERR_NOERROR) return true;
  SayWhy("the audio device failed", result);
  return false;
}

// The device, opened and handed its buffers; false, the reason logged, when there is none.
bool OpenDevice(HWAVEOUT* opened) {
  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = static_cast<DWORD>(deviceRate);
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  HWAVEOUT made = nullptr;
  MMRESULT result = waveOutOpen(&made, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone), 0,
                                CALLBACK_EVENT);
  if (result != MMSYSERR_NOERROR) {
    SayWhy("no audio device", result);
    return false;
  }
  EnterCriticalSection(&guard);
  device = made;
  if (paused) waveOutPause(made);  // the window went inactive while the device was being found
  LeaveCriticalSection(&guard);
  for (WAVEHDR& header : headers) {
    result = waveOutPrepareHeader(made, &header, sizeof header);
    if (result != MMSYSERR_NOERROR) {
      SayWhy("the audio device takes no buffers", result);
      return true;  // AudioClose releases what was prepared
    }
    if (!Queue(made, &header)) return true;
  }
  WAVEOUTCAPSW caps = {};
  waveOutGetDevCapsW(reinterpret_cast<UINT_PTR>(made), &caps, sizeof caps);
  WriteLog("audio: waveOut %s, %d Hz, 2 channels, %d buffers of %d frames", Narrow(caps.szPname).c_str(),
           deviceRate, kBuffers, kBufferFrames);
  *opened = made;
  return true;
}

DWORD WINAPI Feed(void*) {
  HWAVEOUT to = nullptr;
  if (!OpenDevice(&to) || to == nullptr) return 0;
  for (;;) {
    WaitForSingleObject(bufferDone, INFINITE);
    if (Stopping()) return 0;
    for (WAVEHDR& header : headers) {
      // A failed device leaves the game silent; it plays on.
      if ((header.dwFlags & WHDR_DONE) != 0 && !Queue(to, &header)) return 0;
    }
  }
}

}  // namespace

bool AudioOpen(int rate) {
  InitializeCriticalSection(&guard);
  deviceRate = rate;
  paused = false;
  stopping = 0;
  for (int i = 0; i < kBuffers; ++i) {
    headers[i] = WAVEHDR{};
    headers[i].lpData = reinterpret_cast<LPSTR>(samples[i]);
    headers[i].dwBufferLength = sizeof samples[i];
  }
  bufferDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  feeder = bufferDone != nullptr ? CreateThread(nullptr, 0, Feed, nullptr, 0, nullptr) : nullptr;
  if (feeder == nullptr) {
    WriteLog("cannot start the thread that feeds the audio device: sounds are off");
    if (bufferDone != nullptr) CloseHandle(bufferDone);
    bufferDone = nullptr;
    DeleteCriticalSection(&guard);
    return false;
  }
  return true;
}

void AudioPause(bool pause) {
  if (feeder == nullptr) return;
  EnterCriticalSection(&guard);
  paused = pause;
  if (device != nullptr) {
    if (pause) {
      waveOutPause(device);
    } else {
      waveOutRestart(device);
    }
  }
  LeaveCriticalSection(&guard);
}

// Waits for the feeder, which may still be finding the device; then every queued buffer is
// handed back, so that each can be unprepared.
void AudioClose() {
  if (feeder == nullptr) return;
  InterlockedExchange(&stopping, 1);
  SetEvent(bufferDone);
  WaitForSingleObject(feeder, INFINITE);
  CloseHandle(feeder);
  feeder = nullptr;
  if (device != nullptr) {
    waveOutReset(device);
    for (WAVEHDR& header : headers) {
      if ((header.dwFlags & WHDR_PREPARED) != 0) waveOutUnprepareHeader(device, &header, sizeof header);
    }
    waveOutClose(device);
    device = nullptr;
  }
  CloseHandle(bufferDone);
  bufferDone = nullptr;
  DeleteCriticalSection(&guard);
}
