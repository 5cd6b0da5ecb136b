/*
 * Gives the abstract video source its out-of-line virtual destructor.
 */
#include "VideoSource.h"

namespace platform::video {

VideoSource::~VideoSource() = default;

}  // namespace platform::video
