#pragma once
// Names one object of a template in the designer: its band's index in the
// template and its own index in that band.
namespace platform::report {

struct ObjectRef {
    int band = -1;
    int object = -1;

    bool isValid() const { return band >= 0 && object >= 0; }
    bool operator==(const ObjectRef& other) const { return band == other.band && object == other.object; }
    bool operator<(const ObjectRef& other) const
    {
        return band < other.band || (band == other.band && object < other.object);
    }
};

}  // namespace platform::report
