#pragma once
// A pen draws one triangle at a time: it claims the next free triangle of the picture, cuts it
// into strokes and draws them one after another, every frame advancing along the current stroke
// by the pen speed (at most one stroke per frame). While it draws it shows the strokes as
// coloured boxes, grows a filled wedge behind the interior strokes, follows the stroke with its
// marker and sprays particles. When the last stroke ends the triangle is done and the picture
// shows the triangle itself.

#include <memory>
#include <string_view>
#include <vector>

#include "drawing/stroke_mesh.h"
#include "engine/core/vec2.h"
#include "engine/scene/component.h"
#include "picture/pen_line.h"

namespace facet {

class PolyPicture;
class PenMarker;
class Triangle;

class Pen : public engine::Component {
  public:
    static constexpr size_t kInitialStrokeCapacity = 500;

    Pen();
    // Clones (the picture's pen template) copy the settings only; each pen builds its own
    // markers and stroke objects.
    Pen(const Pen& other);

    int CurrentMarker = 0;
    float ScaleUpIfCameraSizeMoreThan = 20.0f;
    float ScaleDownIfCameraSizeLessThan = 5.0f;
    std::vector<PenMarker*> Markers1;  // front markers, one per pen type
    std::vector<PenMarker*> Markers2;  // back markers, turned 180 degrees

    // Builds the two marker lists once, from the markers named after the pen types.
    void InitMarkersIfNeeded();
    // Selects the marker named `penName`; an unknown name keeps the current one.
    void SetPenType(std::string_view penName);
    // Ends the current triangle (done) and hides the stroke objects.
    void stop();

    Triangle* currentTriangle() const { return _currentTriangle; }
    int currentLineIndex() const { return _currentLineIndex; }
    const std::vector<PenLine>& currentFillLines() const { return _currentFillLines; }
    // The stroke width and speed this frame, from the upgrades, the pen type, the picture and
    // the speed-up state.
    float StrokeWidth() const;
    float EffectiveSpeed() const;

    // Edges 0..2, the current interior stroke, the filled wedge.
    engine::Node* edgeObject(int index) const { return _triangleEdgesObjects[index]; }
    engine::Node* currentLineObject() const { return _curentLineObject; }
    engine::Node* filledPartObject() const { return _filledPartObject; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Draw();
    void WriteStrokeMeshes();
    PolyPicture* FindPicture() const;
    engine::Node* AddStrokeObject(const StrokeMesh& mesh);
    void TakeTriangle(float width);
    void EmitParticles(float movedDist, float zf, float zb, float width);
    void UpdateStrokeBox(float width, float zf, float zb);
    void UpdateMarkers(float width, float zf, float zb);
    void FinishStrokeIfDone(float zf, float zb);
    void HideAllMarkers();
    void HideShownMarkers();

    PolyPicture* _currentPic = nullptr;
    Triangle* _currentTriangle = nullptr;
    std::vector<PenLine> _currentFillLines;
    engine::Vec2 _currentFillOriginVertex;
    int _currentLineIndex = 0;
    float _penMovement = 0.0f;
    engine::Node* _triangleEdgesObjects[3] = {nullptr, nullptr, nullptr};
    engine::Node* _filledPartObject = nullptr;
    engine::Node* _curentLineObject = nullptr;
    StrokeMesh edgeMeshes_[3];
    StrokeMesh filledPartMesh_;
    StrokeMesh curentLineMesh_;
    PenLine _curLine;
    engine::Vec2 strokeTipMiddle_;  // where the pen heads: the middle of the box's leading edge
    int shownMarker_ = -1;          // the index of the markers shown last, -1 when none shows
};

}  // namespace facet
