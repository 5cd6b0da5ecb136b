#pragma once
// The capture devices of this machine: the V4L2 video-capture devices in
// /dev/video<N>, in number order, named by their card; with
// CLINIC_TEST_CAMERA=1 (tests, ./run) also the test pattern, last, so no
// clinic stores a fake photo and a machine without a camera has none.
#include "VideoSource.h"

#include <memory>
#include <vector>

namespace platform::video {

class VideoSources {
public:
    virtual ~VideoSources();
    virtual std::vector<std::unique_ptr<VideoSource>> list() const = 0;

    /// The machine's devices, as above.
    static const VideoSources& system();
};

/// True when the test pattern is to be listed.
bool testCameraEnabled();

}  // namespace platform::video
