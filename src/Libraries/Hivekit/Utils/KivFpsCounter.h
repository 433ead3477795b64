#pragma once
// A frame-rate meter: an exponentially smoothed frame time (factor 0.1) starting from 0, so the
// first readings are high and settle over some tens of frames. A first frame time of 0 reads as
// an infinite rate, which is harmless in IEEE arithmetic.
namespace Hivekit::Utils {

class KivFpsCounter {
public:
    float Fps() const { return _fps; }
    float Ms() const { return _msec; }

    void Update(float aDeltaTime) {
        _deltaTime += (aDeltaTime - _deltaTime) * 0.1f;
        _msec = _deltaTime * 1000.0f;
        _fps = 1.0f / _deltaTime;
    }

private:
    float _deltaTime = 0.0f;
    float _msec = 0.0f;
    float _fps = 0.0f;
};

} // namespace Hivekit::Utils
