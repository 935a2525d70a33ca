#pragma once
// Plays a long sound file (music) on one OpenAL source by decoding it a few small buffers
// ahead of what the source plays, so that no track is ever held whole in memory. A loop
// goes on from the decoder's end straight into its start, without a gap.
#include <array>
#include <string>
#include <vector>

namespace nb {

class AudioStream {
public:
    AudioStream() = default;
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    /// Stops what plays, opens `file` and starts `source` on its first buffers. False (and
    /// logged) when the file cannot be read again or the device has no room for buffers.
    bool Start(unsigned source, const std::string& file, bool loop);
    /// Refills the buffers the source has played; starts it again if it ran dry. Call it
    /// every frame while the stream plays (unpaused).
    void Feed();
    /// Stops the source and takes every buffer off it.
    void Stop();
    void SetLoop(bool loop) { loop_ = loop; }
    /// False once the file has ended (not looping) and the source played everything.
    bool playing() const;
    /// Seconds into the file of what the source plays now.
    float seconds() const;
    /// Gives the OpenAL buffers back (before the device closes).
    void Release();

private:
    static constexpr int kBuffers = 4;
    static constexpr int kFramesPerBuffer = 8192;
    bool Fill(unsigned buffer);
    void Close();

    unsigned source_ = 0;
    std::array<unsigned, kBuffers> buffers_{};
    // Clip position of each buffer's first frame and its length, by buffer slot.
    std::array<long long, kBuffers> startFrame_{}, frames_{};
    std::array<int, kBuffers> queue_{};  // slots in the order the source plays them
    int queued_ = 0;
    std::vector<short> scratch_;
    void* file_ = nullptr;  // SNDFILE
    int channels_ = 1, rate_ = 44100;
    long long readFrame_ = 0;   // next frame the decoder gives
    long long loopFrames_ = 0;  // the decoder's length once a loop has found it
    bool loop_ = false;
    bool ended_ = true;  // the decoder has nothing more to give
};

}  // namespace nb
