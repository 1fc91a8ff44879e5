// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "scene/CZovObj.h"

namespace q8 {

// The object for a record kind, or null for kinds that carry no item data.
std::unique_ptr<CZovObj> MakeSceneObject(int kind);

// Width and size codes of the file turned into OpenGL line width and point size.
int LineWidthFromCode(uint8_t code);
int PointSizeFromCode(uint8_t code);
// The stipple pattern of a line style; 0 for style 0 (solid) and unknown styles.
uint16_t LineStipplePattern(uint8_t style);

class CPointObj : public CZovObj {
  public:
    int PointSize() const { return pointSize_; }
    const Point3d& Point() const { return point_; }

  protected:
    bool ReadData(SceneSource& file, double scale) override;

  private:
    int pointSize_ = 0;
    Point3d point_;
};

// Lines, arcs and circles: drawn with a style and a line width.
class CStrokeObj : public CZovObj {
  public:
    uint8_t Style() const { return style_; }
    int Width() const { return width_; }

  protected:
    // The style byte and the width code, as they open the kind's data.
    bool ReadStroke(SceneSource& file);

    uint8_t style_ = 0;
    int width_ = 0;
};

class CLineObj : public CStrokeObj {
  public:
    const Point3d& Start() const { return start_; }
    const Point3d& End() const { return end_; }

  protected:
    bool ReadData(SceneSource& file, double scale) override;

  private:
    Point3d start_, end_;
};

// Arc: the stored points and direction are kept but only radius and angles draw.
class CArcObj : public CStrokeObj {
  public:
    double Radius() const { return radius_; }
    double StartDegrees() const { return startDegrees_; }
    double SweepDegrees() const { return sweepDegrees_; }

  protected:
    bool ReadData(SceneSource& file, double scale) override;

  private:
    double radius_ = 0.0;
    Point3d direction_;
    std::array<Point3d, 3> points_{};
    double startDegrees_ = 0.0;
    double sweepDegrees_ = 0.0;
};

class CCircleObj : public CStrokeObj {
  public:
    double Radius() const { return radius_; }
    const Point3d& Centre() const { return centre_; }

  protected:
    bool ReadData(SceneSource& file, double scale) override;

  private:
    double radius_ = 0.0;
    Point3d direction_;
    Point3d centre_;
};

// Text in 3-D; kind 1 carries parameters, height and CP1251 text.
class CTextObj : public CZovObj {
  public:
    static constexpr int kParameterSize = 60;
    int TextKind() const { return textKind_; }
    double Height() const { return height_; }
    const std::string& Text() const { return text_; }

  protected:
    bool ReadData(SceneSource& file, double scale) override;

  private:
    int32_t textKind_ = 0;
    std::array<uint8_t, kParameterSize> parameters_{};
    double height_ = 0.0;
    std::string text_;
};

// Kinds that carry one int, stored and never drawn.
class CIntDataObj : public CZovObj {
  public:
    int32_t Value() const { return value_; }

  protected:
    bool ReadData(SceneSource& file, double scale) override;

  private:
    int32_t value_ = 0;
};

class CSplineObj : public CIntDataObj {};
class CFrameObj : public CIntDataObj {};
class CDimObj : public CIntDataObj {};
class CSurfObj : public CIntDataObj {};
class CInsertObj : public CIntDataObj {};

}  // namespace q8
