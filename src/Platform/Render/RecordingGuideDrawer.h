#pragma once
// RecordingGuideDrawer: keeps every guide shape drawn through it, in order, for tests.
#include "Platform/Render/IGuideDrawer.h"

#include <vector>

namespace Platform {

class RecordingGuideDrawer final : public IGuideDrawer {
public:
    enum class Shape { Line, Cube, WireCube, Sphere, WireSphere };
    struct Record {
        Shape shape;
        Matrix4x4 matrix;
        Vector3 a;    // the line's start, or the centre
        Vector3 b;    // the line's end, or the box's size
        float radius; // spheres
        Color color;
    };

    void DrawLine(const Matrix4x4& aMatrix, const Vector3& aFrom, const Vector3& aTo, const Color& aColor) override {
        records.push_back({Shape::Line, aMatrix, aFrom, aTo, 0.0f, aColor});
    }
    void DrawCube(const Matrix4x4& aMatrix, const Vector3& aCenter, const Vector3& aSize, const Color& aColor,
                  bool aWire) override {
        records.push_back({aWire ? Shape::WireCube : Shape::Cube, aMatrix, aCenter, aSize, 0.0f, aColor});
    }
    void DrawSphere(const Matrix4x4& aMatrix, const Vector3& aCenter, float aRadius, const Color& aColor,
                    bool aWire) override {
        records.push_back({aWire ? Shape::WireSphere : Shape::Sphere, aMatrix, aCenter, Vector3(0.0f), aRadius, aColor});
    }

    std::vector<Record> records;
};

} // namespace Platform
