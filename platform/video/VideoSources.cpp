/*
 * Lists capture devices. The system implementation returns the V4L2 devices and appends a test
 * pattern source only when CLINIC_TEST_CAMERA is exactly "1". system returns one shared instance,
 * created on first use.
 */
#include "VideoSources.h"

#include "TestPatternSource.h"
#include "V4l2Source.h"

namespace platform::video {

namespace {

class SystemSources final : public VideoSources {
public:
    std::vector<std::unique_ptr<VideoSource>> list() const override
    {
        std::vector<std::unique_ptr<VideoSource>> sources = V4l2Source::devices();
        if (testCameraEnabled())
            sources.push_back(std::make_unique<TestPatternSource>());
        return sources;
    }
};

}  // namespace

VideoSources::~VideoSources() = default;

const VideoSources& VideoSources::system()
{
    static const SystemSources sources;
    return sources;
}

// Any other value, including "0" or an unset variable, leaves the pattern out.
bool testCameraEnabled() { return qgetenv("CLINIC_TEST_CAMERA") == "1"; }

}  // namespace platform::video
