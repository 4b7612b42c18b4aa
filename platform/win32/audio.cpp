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
// never do, so the device calls back nothing but the event.

namespace {

constexpr int kBuffers = 4;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44100 Hz: 93 ms queued in all

HWAVEOUT device = nullptr;
HANDLE bufferDone = nullptr;  // set by the device for each buffer it finishes, and by AudioClose
HANDLE feeder = nullptr;
volatile LONG stopping = 0;
std::int16_t samples[kBuffers][kBufferFrames * 2];
WAVEHDR headers[kBuffers];

void SayWhy(const char* what, MMRESULT result) {
  char text[MAXERRORLENGTH] = "";
  waveOutGetErrorTextA(result, text, sizeof text);
  WriteLog("%s (%s): sounds are off", what, text);
}

// Mixes into the buffer and queues it; false when the device refuses it.
bool Queue(WAVEHDR* header) {
  MixAudio(reinterpret_cast<std::int16_t*>(header->lpData), kBufferFrames);
  header->dwFlags &= ~WHDR_DONE;
  MMRESULT result = waveOutWrite(device, header, sizeof *header);
  if (result == MMSYSERR_NOERROR) return true;
  SayWhy("the audio device failed", result);
  return false;
}

DWORD WINAPI Feed(void*) {
  for (;;) {
    WaitForSingleObject(bufferDone, INFINITE);
    if (InterlockedCompareExchange(&stopping, 0, 0) != 0) return 0;
    for (WAVEHDR& header : headers) {
      // A failed device leaves the game silent; it plays on.
      if ((header.dwFlags & WHDR_DONE) != 0 && !Queue(&header)) return 0;
    }
  }
}

void Release() {
  for (WAVEHDR& header : headers) {
    if ((header.dwFlags & WHDR_PREPARED) != 0) waveOutUnprepareHeader(device, &header, sizeof header);
  }
  waveOutClose(device);
  device = nullptr;
  CloseHandle(bufferDone);
  bufferDone = nullptr;
}

}  // namespace

bool AudioOpen(int rate) {
  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = static_cast<DWORD>(rate);
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  bufferDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (bufferDone == nullptr) {
    WriteLog("cannot make the audio device's event: sounds are off");
    return false;
  }
  MMRESULT result = waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(bufferDone), 0,
                                CALLBACK_EVENT);
  if (result != MMSYSERR_NOERROR) {
    device = nullptr;
    CloseHandle(bufferDone);
    bufferDone = nullptr;
    SayWhy("no audio device", result);
    return false;
  }
  stopping = 0;
  for (int i = 0; i < kBuffers; ++i) {
    headers[i] = WAVEHDR{};
    headers[i].lpData = reinterpret_cast<LPSTR>(samples[i]);
    headers[i].dwBufferLength = sizeof samples[i];
    result = waveOutPrepareHeader(device, &headers[i], sizeof headers[i]);
    if (result != MMSYSERR_NOERROR || !Queue(&headers[i])) {
      if (result != MMSYSERR_NOERROR) SayWhy("the audio device takes no buffers", result);
      waveOutReset(device);
      Release();
      return false;
    }
  }
  feeder = CreateThread(nullptr, 0, Feed, nullptr, 0, nullptr);
  if (feeder == nullptr) {
    WriteLog("cannot start the thread that feeds the audio device: sounds are off");
    waveOutReset(device);
    Release();
    return false;
  }
  WAVEOUTCAPSW caps = {};
  waveOutGetDevCapsW(reinterpret_cast<UINT_PTR>(device), &caps, sizeof caps);
  WriteLog("audio: waveOut %s, %d Hz, 2 channels, %d buffers of %d frames", Narrow(caps.szPname).c_str(), rate,
           kBuffers, kBufferFrames);
  return true;
}

void AudioPause(bool paused) {
  if (device == nullptr) return;
  if (paused) {
    waveOutPause(device);
  } else {
    waveOutRestart(device);
  }
}

void AudioClose() {
  if (device == nullptr) return;
  InterlockedExchange(&stopping, 1);
  SetEvent(bufferDone);
  WaitForSingleObject(feeder, INFINITE);
  CloseHandle(feeder);
  feeder = nullptr;
  waveOutReset(device);  // every queued buffer handed back, so that each can be unprepared
  Release();
}
