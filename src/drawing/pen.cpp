/*
 * Turns a claimed triangle into moving strokes, one step per frame. Update calls Draw, which takes
 * a triangle if none is held, advances _curLine, emits particles, shapes the stroke box, moves the
 * pen and its markers, and closes the stroke once its end is reached. These steps share _curLine
 * and _currentLineIndex, so closing the stroke has to come last. The meshes are shaped in Draw but
 * written separately, which lets undrawn frames skip the writing.
 */
#include "drawing/pen.h"

#include <algorithm>
#include <string>

#include "catalogue/decorators.h"
#include "drawing/drawing_context.h"
#include "drawing/particles.h"
#include "drawing/pen_marker.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "picture/mesh_utils.h"

namespace facet {

using engine::Vec3;

namespace {

// The pen follows its stroke with this per-frame smoothing factor.
constexpr float kFollowFactor = 0.3f;
constexpr float kMarkerSizePerWidth = 0.75f;
// Particles leave the pen once per picture unit of travel.
constexpr float kParticleSpacing = 1.0f;
// The speed upgrade's value at which the spray starts to liven up.
constexpr float kSprayBaseSpeed = 5.0f;

}  // namespace

Pen::Pen() {
    _currentFillLines.reserve(kInitialStrokeCapacity);
}

Pen::Pen(const Pen& other)
    : Component(other),
      ScaleUpIfCameraSizeMoreThan(other.ScaleUpIfCameraSizeMoreThan),
      ScaleDownIfCameraSizeLessThan(other.ScaleDownIfCameraSizeLessThan) {
    // The copy takes over only the two camera settings, so its stroke list starts empty and needs
    // its own reservation.
    _currentFillLines.reserve(kInitialStrokeCapacity);
}

PolyPicture* Pen::FindPicture() const {
    if (auto* pic = node()->GetComponentInParent<PolyPicture>(true))
        return pic;
    if (engine::Node* found = world().Find("PolyPicture"))
        return found->GetComponent<PolyPicture>();
    return nullptr;
}

void Pen::Start() {
    // The picture has to be found first: AddStrokeObject parents every stroke object to it and
    // uses its material. Without one, Update does nothing.
    _currentPic = FindPicture();
    if (!_currentPic) {
        engine::Log::Error("Pen {}: no \"PolyPicture\" to draw on", node()->Path());
        return;
    }
    for (int i = 0; i < 3; ++i) {
        edgeMeshes_[i] = StrokeMesh(MeshUtils::CreateMeshForRectangle());
        _triangleEdgesObjects[i] = AddStrokeObject(edgeMeshes_[i]);
    }
    curentLineMesh_ = StrokeMesh(MeshUtils::CreateMeshForRectangle());
    _curentLineObject = AddStrokeObject(curentLineMesh_);
    filledPartMesh_ = StrokeMesh(MeshUtils::CreateMeshForTriangle());
    _filledPartObject = AddStrokeObject(filledPartMesh_);
    InitMarkersIfNeeded();
}

engine::Node* Pen::AddStrokeObject(const StrokeMesh& mesh) {
    engine::Node* picture = _currentPic->node();
    // Stroke meshes are written in picture space, so the object sits unturned at its origin.
    const engine::Quat rotation = picture->localRotation();
    picture->SetLocalRotation(engine::Quat::Identity());
    engine::Node* obj = picture->CreateChild("PenStroke");
    obj->SetLocalPosition(Vec3::Zero());
    picture->SetLocalRotation(rotation);
    obj->AddComponent<engine::MeshFilter>(mesh.mesh());
    obj->AddComponent<engine::MeshRenderer>(_currentPic->material);
    // Hidden until there is something to show: UpdateStrokeBox switches on the edge and line
    // objects, FinishStrokeIfDone the filled part.
    obj->SetActive(false);
    return obj;
}

void Pen::InitMarkersIfNeeded() {
    if (!Markers1.empty())
        return;
    for (const auto& type : Decorators::Instance().Pens) {
        engine::Node* front = node()->Find(type->IconName);
        PenMarker* marker = front ? front->GetComponent<PenMarker>() : nullptr;
        // A type without a marker child is skipped in both lists, so they stay parallel but their
        // indices can differ from the catalogue's. If the second of three types has no marker, the
        // third gets index 1.
        if (!marker)
            continue;
        Markers1.push_back(marker);
        engine::Node* back = front->Clone(node());
        back->SetName(type->IconName + "2");
        const Vec3 euler = back->localEulerAngles();
        back->SetLocalEulerAngles(Vec3(euler.x, euler.y + 180.0f, euler.z));
        Markers2.push_back(back->GetComponent<PenMarker>());
    }
    HideAllMarkers();
}

void Pen::HideAllMarkers() {
    for (PenMarker* m : Markers1)
        m->node()->SetActive(false);
    for (PenMarker* m : Markers2)
        m->node()->SetActive(false);
    shownMarker_ = -1;
}

void Pen::HideShownMarkers() {
    // Only this pen shows its markers, and only the pair it showed last can be showing.
    if (shownMarker_ < 0)
        return;
    const auto shown = static_cast<size_t>(shownMarker_);
    if (shown < Markers1.size())
        Markers1[shown]->node()->SetActive(false);
    if (shown < Markers2.size())
        Markers2[shown]->node()->SetActive(false);
    shownMarker_ = -1;
}

// Back markers carry the icon name plus "2", and either name selects the same index. Only the
// index changes here; UpdateMarkers swaps the visible pair on the next frame that draws.
void Pen::SetPenType(std::string_view penName) {
    InitMarkersIfNeeded();
    const auto named = [penName](const PenMarker* m) { return m->node()->name() == penName; };
    if (auto it = std::find_if(Markers1.begin(), Markers1.end(), named); it != Markers1.end())
        CurrentMarker = static_cast<int>(it - Markers1.begin());
    else if (auto it2 = std::find_if(Markers2.begin(), Markers2.end(), named);
             it2 != Markers2.end())
        CurrentMarker = static_cast<int>(it2 - Markers2.begin());
}

// Marks the triangle done even when it is called before the last stroke. The markers stay as they
// are, because Draw may take another triangle on the next frame and hides them only when there is
// none. Stroke objects that were never created are null and are skipped.
void Pen::stop() {
    if (_currentTriangle) {
        _currentTriangle->IsDone = true;
        _currentTriangle = nullptr;
    }
    for (engine::Node* obj : {_triangleEdgesObjects[0], _triangleEdgesObjects[1],
                              _triangleEdgesObjects[2], _curentLineObject, _filledPartObject})
        if (obj)
            obj->SetActive(false);
    _currentFillLines.clear();
}

float Pen::EffectiveSpeed() const {
    const Upgrades& upgrades = Upgrades::Instance();
    float v = upgrades.Speed.getCurrentValue();
    const int index = _currentPic && _currentPic->PicDef ? _currentPic->PicDef->IndexInGame : -1;
    // The third picture is the first long one: it gets a head start.
    if (index == 2)
        v *= 2.0f;
    // A speed value of 6 becomes 30 on the first picture, 18 on the second and 12 on later ones.
    // The third reaches 24, since its head start is multiplied in as well. With no picture
    // definition the index is -1 and the factor is 2.
    if (upgrades.Is2xSpeed)
        v *= index == 0 ? 5.0f : index == 1 ? 3.0f : 2.0f;
    return v;
}

float Pen::StrokeWidth() const {
    const PenDecorator* type = Decorators::Instance().CurrentPen();
    const float power = type ? type->Power : 0.0f;
    // Power is a percentage on top of the upgrade's width: a width of 2 with power 25 gives 2.5.
    return Upgrades::Instance().Width.getRealValue() * (1.0f + power / 100.0f);
}

void Pen::Update() {
    if (!_currentPic)
        return;
    Draw();
    // Only a drawn frame shows the strokes; an undrawn one keeps their shapes for the next.
    if (world().drawing())
        WriteStrokeMeshes();
}

void Pen::WriteStrokeMeshes() {
    for (StrokeMesh& mesh : edgeMeshes_)
        mesh.Write();
    curentLineMesh_.Write();
    filledPartMesh_.Write();
}

void Pen::Draw() {
    const float speed = EffectiveSpeed();
    const float width = StrokeWidth();
    if (!_currentTriangle) {
        TakeTriangle(width);
        if (!_currentTriangle)
            HideShownMarkers();
    }
    // A triangle is taken before this test, so a pen can hold one without progress while drawing
    // is held back.
    if (DrawingContext::Current().DoNotDraw() || !_currentTriangle)
        return;

    // The clamp drops any distance beyond the stroke's end instead of carrying it into the next
    // stroke. It also makes movedDist exactly equal to length there, which FinishStrokeIfDone
    // tests for.
    _curLine.movedDist =
        std::min(_curLine.length, _curLine.movedDist + speed * engine::Time::deltaTime());
    const float zf = _currentTriangle->_a.z;
    const float zb = _currentTriangle->_a2.z;
    EmitParticles(_curLine.movedDist, zf, zb, width);
    UpdateStrokeBox(width, zf, zb);
    const Vec3 local = node()->localPosition();
    // Covers 30 percent of the remaining gap per frame, so a gap of 10 shrinks to 7 and then 4.9.
    // strokeTipMiddle_ must already hold this frame's value from UpdateStrokeBox.
    node()->SetLocalPosition(
        Vec3::Lerp(local, Vec3(strokeTipMiddle_.x, strokeTipMiddle_.y, 0.0f), kFollowFactor));
    UpdateMarkers(width, zf, zb);
    FinishStrokeIfDone(zf, zb);
    // The count is read before stop() clears the list. FinishStrokeIfDone has already moved the
    // index on, so one finished stroke out of four gives a progress of 0.25.
    const int strokes = static_cast<int>(_currentFillLines.size());
    _currentTriangle->Progress =
        std::min(1.0f, static_cast<float>(_currentLineIndex) / static_cast<float>(strokes));
    if (_currentLineIndex >= strokes)
        stop();
}

void Pen::TakeTriangle(float width) {
    Triangle* t = _currentPic->GetNextTriangleToDraw(node()->localPosition());
    if (!t)
        return;
    t->IsInProgress = true;
    _currentTriangle = t;
    _currentFillLines.clear();
    // The strokes are cut for the width at this moment, while their boxes are drawn with the width
    // of each later frame.
    _currentFillOriginVertex = t->GetFillLines(_currentFillLines, width);
    _currentLineIndex = 0;
    // A copy, so advancing movedDist leaves the list untouched. GetFillLines must have produced at
    // least one stroke, or front() has nothing to return.
    _curLine = _currentFillLines.front();
}

void Pen::EmitParticles(float movedDist, float zf, float zb, float width) {
    Particles* particles = DrawingContext::Current().GetParticles();
    const Upgrades& upgrades = Upgrades::Instance();
    const engine::Node* picture = _currentPic->node();
    // _penMovement is the distance along the stroke of the last spray. A fast frame can pass
    // several spacings: moving from 0 to 3.2 sprays at 1, 2 and 3, each time on the front and the
    // back face.
    while (_penMovement + kParticleSpacing <= movedDist) {
        const engine::Vec2 p = _curLine.a + _curLine.dir * (_penMovement + kParticleSpacing);
        if (particles) {
            const float speedUpgrades = upgrades.Speed.getCurrentValue() - kSprayBaseSpeed;
            particles->AddParticles(picture->TransformPoint(Vec3(p.x, p.y, zf)),
                                    _currentTriangle->Color, width, upgrades.Is2xSpeed,
                                    speedUpgrades);
            particles->AddParticles(picture->TransformPoint(Vec3(p.x, p.y, zb)),
                                    _currentTriangle->Color, width, upgrades.Is2xSpeed,
                                    speedUpgrades);
        }
        // Advances even without a particle pool, so the loop ends.
        _penMovement += kParticleSpacing;
    }
}

void Pen::UpdateStrokeBox(float width, float zf, float zb) {
    const PenLine& line = _curLine;
    const engine::Vec2 tip = line.a + line.dir * line.movedDist;
    // A stroke of no length is finished as soon as it starts.
    const float t = line.length > 0.0f ? line.movedDist / line.length : 1.0f;
    // The side vector blends from the start's to the end's, so the leading edge turns to meet the
    // stroke's slanted end. At 1 of 4 units, t is 0.25 and n is three parts an to one part bn,
    // times the width.
    const engine::Vec2 n = (line.an * (1.0f - t) + line.bn * t) * width;
    strokeTipMiddle_ = tip + n / 2.0f;
    // The first three strokes outline the triangle and keep an object each, so they stay visible
    // while the interior strokes reuse a single one.
    const bool edge = _currentLineIndex < 3;
    engine::Node* obj = edge ? _triangleEdgesObjects[_currentLineIndex] : _curentLineObject;
    StrokeMesh& mesh = edge ? edgeMeshes_[_currentLineIndex] : curentLineMesh_;
    if (!obj)
        return;
    if (!obj->activeSelf())
        obj->SetActive(true);
    mesh.SetBox(line.a, tip, tip + n, line.a + line.an * width, zf, zb, _currentTriangle->Color);
}

void Pen::UpdateMarkers(float width, float zf, float zb) {
    if (CurrentMarker < 0 || CurrentMarker >= static_cast<int>(Markers1.size()) ||
        CurrentMarker >= static_cast<int>(Markers2.size()))
        return;
    PenMarker* current1 = Markers1[static_cast<size_t>(CurrentMarker)];
    PenMarker* current2 = Markers2[static_cast<size_t>(CurrentMarker)];
    // Only the pair shown last and the current pair can change (a hidden marker that is not a
    // current one has nothing to do), each list in its order as before.
    const int current = CurrentMarker;
    // Lower index first: with marker 3 shown and 1 now current, the order is 1, then 3. With none
    // shown, both are the current index and the second call is skipped.
    const int first = shownMarker_ >= 0 ? std::min(shownMarker_, current) : current;
    const int second = shownMarker_ >= 0 ? std::max(shownMarker_, current) : current;
    for (const std::vector<PenMarker*>* markers : {&Markers1, &Markers2}) {
        (*markers)[static_cast<size_t>(first)]->UpdateActiveState(current1, current2);
        if (second != first)
            (*markers)[static_cast<size_t>(second)]->UpdateActiveState(current1, current2);
    }
    shownMarker_ = current;
    engine::Node* front = current1->node();
    engine::Node* back = current2->node();
    const Vec3 p = front->localPosition();
    // Shifts each marker outward by half its depth. The scale read here is the one set on the
    // previous call, as the new one is applied at the end. The back marker takes its x and y from
    // the front one.
    front->SetLocalPosition(Vec3(p.x, p.y, zf - front->localScale().z / 2.0f));
    back->SetLocalPosition(Vec3(p.x, p.y, zb + back->localScale().z / 2.0f));

    // Zoomed far out the tip would vanish, zoomed far in (later levels) it would fill the view.
    float s = kMarkerSizePerWidth * width;
    if (const engine::Camera* camera = DrawingContext::Current().MainCamera()) {
        const float size = camera->orthographicSize;
        // With the default limit of 20, a camera size of 40 doubles the marker.
        const float k = size / ScaleUpIfCameraSizeMoreThan;
        if (k > 1.0f)
            s *= k;
        const int level = _currentPic->PicDef ? _currentPic->PicDef->IndexInGame + 1 : 0;
        // Shrinking starts with the fourth picture. With the default limit of 5, a camera size of
        // 2.5 halves the marker. The size test avoids dividing by zero.
        if (level > 3 && size > 0.0f) {
            const float k2 = ScaleDownIfCameraSizeLessThan / size;
            if (k2 > 1.0f)
                s /= k2;
        }
    }
    front->SetLocalScale(Vec3(s, s, s));
    back->SetLocalScale(Vec3(s, s, s));
}

void Pen::FinishStrokeIfDone(float zf, float zb) {
    if (_curLine.movedDist < _curLine.length)
        return;
    // Only interior strokes fill: the prism spans the origin vertex and both ends of the stroke
    // just finished, replacing the previous shape.
    if (_currentLineIndex >= 3 && _filledPartObject) {
        if (!_filledPartObject->activeSelf())
            _filledPartObject->SetActive(true);
        const engine::Vec2 o = _currentFillOriginVertex;
        const engine::Vec2 a = _curLine.a;
        const engine::Vec2 b = _curLine.b;
        filledPartMesh_.SetPrism(Vec3(o.x, o.y, zf), Vec3(a.x, a.y, zf), Vec3(b.x, b.y, zf),
                                 Vec3(o.x, o.y, zb), Vec3(a.x, a.y, zb), Vec3(b.x, b.y, zb),
                                 _currentTriangle->Color);
    }
    // Carries the spacing across the corner. On a stroke of 2.5 the last spray is at 2, which
    // leaves -0.5, so the next stroke first sprays at 0.5.
    _penMovement -= _curLine.length;
    ++_currentLineIndex;
    // After the last stroke _curLine keeps its old value; Draw sees the index reach the count and
    // calls stop().
    if (_currentLineIndex < static_cast<int>(_currentFillLines.size()))
        _curLine = _currentFillLines[static_cast<size_t>(_currentLineIndex)];
}

}  // namespace facet
