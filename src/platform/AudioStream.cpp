/*
 * Keeps a short queue of decoded buffers on one OpenAL source. Start opens the file and fills the
 * slots, Feed takes back what the source has finished and has Fill decode the next stretch into
 * it, and Stop empties the source and closes the file. queue_ and queued_ mirror the source's own
 * queue, so code that queues or unqueues a buffer must change them too.
 */
#include "platform/AudioStream.h"

#include <AL/al.h>
#include <sndfile.h>

#include "platform/Asset.h"
#include "platform/Files.h"

namespace nb {

AudioStream::~AudioStream() { Release(); }

void AudioStream::Release() {
    // The buffers have to be off the source first: OpenAL refuses to delete a buffer that is still
    // attached to one.
    Stop();
    if (buffers_[0]) alDeleteBuffers(kBuffers, buffers_.data());
    buffers_.fill(0);
}

void AudioStream::Close() {
    if (file_) sf_close(static_cast<SNDFILE*>(file_));
    file_ = nullptr;
    ended_ = true;
}

void AudioStream::Stop() {
    if (source_) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
    }
    queued_ = 0;
    Close();
}

bool AudioStream::Start(unsigned source, const std::string& file, bool loop) {
    Stop();
    source_ = source;
    loop_ = loop;
    if (!buffers_[0]) {
        // Clears any error left by earlier calls, so that the check below tells only of generating
        // the buffers.
        alGetError();
        alGenBuffers(kBuffers, buffers_.data());
        if (alGetError() != AL_NO_ERROR) {
            buffers_.fill(0);
            Log(file + ": no room on the sound device for its buffers");
            return false;
        }
    }
    SF_INFO info{};
    SNDFILE* f = sf_open(AssetPath(file).c_str(), SFM_READ, &info);
    if (!f || info.channels < 1 || info.channels > 2) {
        if (f) sf_close(f);
        Log(file + ": cannot be read to play");
        return false;
    }
    file_ = f;
    channels_ = info.channels;
    rate_ = info.samplerate;
    readFrame_ = 0;
    loopFrames_ = 0;
    ended_ = false;
    scratch_.resize(size_t(kFramesPerBuffer) * channels_);
    // OpenAL's own looping would repeat the queue and not report its buffers as processed, leaving
    // Feed nothing to refill; Fill goes round instead.
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    for (int slot = 0; slot < kBuffers && Fill(slot); ++slot) {
    }
    if (queued_ == 0) {
        Log(file + ": no samples to play");
        return false;
    }
    alSourcePlay(source_);
    return true;
}

// Decodes the next buffer's worth into the slot and queues it; false when nothing is left.
bool AudioStream::Fill(unsigned slot) {
    if (ended_) return false;
    auto* f = static_cast<SNDFILE*>(file_);
    long long got = 0;
    startFrame_[slot] = readFrame_;
    bool wrapped = false;
    while (got < kFramesPerBuffer) {
        sf_count_t n = sf_readf_short(f, scratch_.data() + got * channels_, kFramesPerBuffer - got);
        if (n > 0) {
            got += n;
            readFrame_ += n;
            wrapped = false;
            continue;
        }
        // The decoder's end, whatever the header claimed: go round, or stop there. A file
        // that gives nothing from its start ends the stream.
        if (!loop_ || wrapped || readFrame_ == 0 || sf_seek(f, 0, SEEK_SET) != 0) {
            ended_ = true;
            break;
        }
        // One buffer may hold the end and the start again: with 10000 frames, slot 1 starts at
        // 8192, takes 1808 frames, wraps and takes 6384 more.
        loopFrames_ = readFrame_;
        readFrame_ = 0;
        wrapped = true;
    }
    if (got == 0) return false;
    frames_[slot] = got;
    alBufferData(buffers_[slot], channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 scratch_.data(), static_cast<ALsizei>(got * channels_ * sizeof(short)), rate_);
    alSourceQueueBuffers(source_, 1, &buffers_[slot]);
    queue_[queued_++] = static_cast<int>(slot);
    return true;
}

void AudioStream::Feed() {
    if (!source_ || queued_ == 0) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint done = 0;
        alSourceUnqueueBuffers(source_, 1, &done);
        int slot = queue_[0];
        for (int i = 1; i < queued_; ++i) queue_[i - 1] = queue_[i];
        --queued_;
        Fill(slot);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED && queued_ > 0) alSourcePlay(source_);  // it ran dry: go on
}

bool AudioStream::playing() const {
    if (!source_ || queued_ == 0) return false;
    // With decoding still to come, a source that ran dry counts as playing, as Feed will start it
    // again.
    if (!ended_) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

float AudioStream::seconds() const {
    if (!source_ || queued_ == 0) return 0;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the front of the whole queue, finished buffers included, so whole
    // buffers are taken off first.
    long long at = offset;
    int i = 0;
    while (i < queued_ - 1 && at >= frames_[queue_[i]]) at -= frames_[queue_[i++]];
    at += startFrame_[queue_[i]];
    // In a buffer that wraps the sum passes the end: 8192 + 2000 is 10192, which in a clip of
    // 10000 frames is frame 192.
    if (loopFrames_ > 0) at %= loopFrames_;
    return static_cast<float>(at) / static_cast<float>(rate_);
}

}  // namespace nb
