/*
 * Builds a picture from its record and follows it frame by frame until it is complete. A load
 * clears the old picture, reads and scales the record and passes it to the converter, which
 * registers triangles taken from the front of TrianglesPool. Each LateUpdate then reads the
 * triangles' Progress, IsInProgress and IsDone to show them, refresh the framing and detect
 * completion, and syncs the merged mesh last. Several counters cache the settled front of
 * PictureTriangles, so code that empties or reorders that list must call ForgetTakenRun.
 */
#include "drawing/poly_picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "catalogue/decorators.h"
#include "drawing/color_hues.h"
#include "drawing/drawing_context.h"
#include "drawing/pen.h"
#include "economy/upgrades.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "picture/mesh_utils.h"

namespace facet {

using engine::Log;
using engine::Quat;
using engine::Vec3;

namespace {

// Below this size the framing box has not been started yet.
constexpr float kEmptyBoxSize = 0.01f;
// Screens taller than this (height / width) see the picture from further away.
constexpr float kTallScreenRatio = 1.8f;
constexpr float kReferenceRatio = 1.7777778f;

// A catalogue name or folder that could leave the authoring folder is refused.
bool IsPlainName(const std::string& name) {
    // Both separators are refused on every platform; dots inside a longer name, as in "a..b",
    // pass.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

PolyPicture::PolyPicture() {
    TrianglesPool.reserve(kInitialPoolCapacity);
}

void PolyPicture::Start() {
    penTemplate = node()->Find("PenTemplate");
    if (penTemplate)
        penTemplate->SetActive(false);
    else
        Log::Error("PolyPicture {}: no child \"PenTemplate\", no pens can be added",
                   node()->Path());
}

void PolyPicture::InitWithPictureDef(const PictureDef& picDefinition, Mode mode) {
    Log::Info("LoadPictureBegin:  {0}", picDefinition.Name);
    Clear();
    BeginLoad(picDefinition, mode);
    FinishLoad(ReadPictureFile(picDefinition));
}

void PolyPicture::InitWithPictureFile(const PictureDef& picDefinition, Mode mode,
                                      PictureFile file) {
    Log::Info("LoadPictureBegin:  {0}", picDefinition.Name);
    Clear();
    BeginLoad(picDefinition, mode);
    FinishLoad(std::move(file));
}

PictureFile PolyPicture::ReadPictureFile(const PictureDef& def) const {
    if (!DrawingContext::Current().LoadFromTextFiles())
        return PictureFile::ParseBinaryResource(def.Name);
    // Type and Name become path components below, so they are checked before the path is built.
    if (!IsPlainName(def.Type) || !IsPlainName(def.Name))
        throw PictureFileError(
            fmt::format("picture text file of \"{}\" (type \"{}\"): the name "
                        "or type is not a plain file name",
                        def.Name, def.Type));
    const std::filesystem::path path = DrawingContext::Current().ApplicationDataFolder() / ".." /
                                       "picfiles" / def.Type / (def.Name + ".txt");
    return PictureFile::ParsePictureFile(path, def.EnableXYOffsets);
}

void PolyPicture::BeginLoad(const PictureDef& picDefinition, Mode mode) {
    drawMode = mode;
    // Only the address is kept, and FinishLoad reads the definition back through it, so BeginLoad
    // has to come first.
    PicDef = &picDefinition;
    ProgressiveZ = picDefinition.ProgressiveZK > 0.0f;
    ProgressiveZ_K = picDefinition.ProgressiveZK;
    PicName = picDefinition.Name;
    ColorModifiers.clear();
}

void PolyPicture::FinishLoad(PictureFile file) {
    const PictureDef& picDefinition = *PicDef;
    // Taken before the conversion, which may grow the pool; the difference afterwards is what this
    // load had to create.
    const size_t poolBefore = TrianglesPool.size();
    // A file 50 wide with a target of 100 is scaled by 2; a zero width would divide by zero and is
    // left unscaled.
    if (file.Width != 0.0f)
        file.Scale(picDefinition.TargetWidth / file.Width);
    // Works on the size set above and on the upgrade values at load time, so an upgrade bought
    // later does not resize a loaded picture. Entries with an index of 2 or less keep the target
    // width.
    if (picDefinition.IndexInGame > 2) {
        const Upgrades& upgrades = Upgrades::Instance();
        file.ScaleToFitTime(static_cast<float>(picDefinition.MaxDrawingTime),
                            upgrades.Pens.getCurrentValue(), upgrades.Width.getRealValue(),
                            upgrades.Speed.getCurrentValue());
    }

    ChooseModelType();
    _pictureFileToModelConverter.LoadPictureFileIntoPolyPicture(file, *this, LoadedModelType);
    ChooseDrawOrder();
    lastAdded_ = TrianglesPool.size() - poolBefore;
    Log::Info("{0} tris, {1} added - {2}x{3}", PictureTriangles.size(), lastAdded_, Width, Height);

    // Pens survive Clear, so they are scattered again once the new Width and Height are known.
    for (engine::Node* pen : _allPens)
        PlacePenRandomly(pen);
    node()->SetLocalScale(Vec3::One());
    // Marking as done leaves Progress at 0, so getProgress would not report these pictures as
    // finished; Completed is therefore set by hand. The triangles become visible in the next
    // UpdateTrianglesVisibilityAndBounds.
    if (drawMode == Mode::ViewMode || drawMode == Mode::SaveIconMode) {
        MarkAllTrianglesAsDone();
        node()->SetLocalRotation(Quat::Identity());
        Completed = true;
    }
    SetNewMaterialToAllTriangles(material);
    MostPopularHue = GetMostPopularPictureColorHue();
    // Handlers run last and see the finished load. They must not add to or remove from OnLoaded,
    // because this loop is iterating over it.
    for (const PictureLoaded& handler : OnLoaded)
        if (handler)
            handler(*this);
    Log::Info("LoadPictureComplete: {0}", PicName);
}

void PolyPicture::Clear() {
    // Pens are stopped before the list is emptied. The pooled triangles are only hidden, because
    // the next load uses them again.
    StopAllPens();
    PictureTriangles.clear();
    for (const auto& t : TrianglesPool)
        if (t->GO)
            t->GO->SetActive(false);
    _layers.clear();
    _visibleTriangles = 0;
    ForgetTakenRun();
    Completed = false;
    CompletedAndRotated = false;
    _sellAnimationRunning = false;
    DrawTime = 0.0f;
    node()->SetLocalRotation(Quat::Identity());
}

void PolyPicture::StopAllPens() {
    for (engine::Node* penNode : _allPens)
        if (Pen* pen = penNode->GetComponent<Pen>())
            pen->stop();
}

void PolyPicture::ChooseModelType() {
    LoadedModelType = ForceModelType == PictureFile2Triangles::ModelType::NotSet
                          ? PictureFile2Triangles::ModelType::EachTriangleAsOneBoldTriangle
                          : ForceModelType;
}

void PolyPicture::ChooseDrawOrder() {
    _drawOrder = DrawOrder::FileOrder;
}

Triangle* PolyPicture::createStubTriangle() {
    engine::Node* obj = node()->CreateChild("Triangle");
    auto triangle = std::make_unique<Triangle>(obj);
    // The object places the triangle (and hides it until drawn); the picture's merged mesh
    // draws it.
    obj->AddComponent<engine::MeshFilter>(triangle->mesh);
    obj->SetActive(false);
    // The pool holds pointers, so a triangle keeps its address when the vector grows;
    // PictureTriangles and _layers rely on that.
    TrianglesPool.push_back(std::move(triangle));
    return TrianglesPool.back().get();
}

Triangle* PolyPicture::GetUnusedTriangleFromPool() {
    // The index moves on only when AddNewTriangleToPicture is called, so asking twice without
    // adding returns the same triangle.
    const size_t index = PictureTriangles.size();
    while (TrianglesPool.size() <= index)
        createStubTriangle();
    return TrianglesPool[index].get();
}

void PolyPicture::AddNewTriangleToPicture(Triangle* t) {
    // A pooled triangle may still carry the state of an earlier picture, so its drawing state is
    // reset before it joins this one.
    t->Progress = 0.0f;
    t->LayerAlpha = 0.0f;
    t->IsDone = false;
    t->IsInProgress = false;
    if (t->GO)
        t->GO->SetActive(false);
    PictureTriangles.push_back(t);
    // Negative layers go into layer 0. A first triangle on layer 5 creates six layers, the lower
    // five empty.
    const size_t layer = static_cast<size_t>(std::max(0, t->LayerIdx));
    if (_layers.size() <= layer)
        _layers.resize(layer + 1);
    _layers[layer].push_back(t);
}

void PolyPicture::ForgetTakenRun() {
    takenRun_ = 0;
    shownRun_ = 0;
    finishedRun_ = 0;
    framedRun_ = 0;
    // The sums cover exactly the first framedRun_ triangles, so the two are reset together.
    framedSums_ = FramingSums{};
}

Triangle* PolyPicture::GetNextTriangleToDraw(Vec3 /*penPos*/) {
    // Every pen without a triangle asks every frame, also once all are taken.
    if (takenRun_ > PictureTriangles.size())
        ForgetTakenRun();
    // The counter stops at the triangle it returns and does not mark it, so the same one is
    // returned until IsInProgress or IsDone is set on it.
    for (; takenRun_ < PictureTriangles.size(); ++takenRun_) {
        Triangle* t = PictureTriangles[takenRun_];
        if (!t->IsDone && !t->IsInProgress)
            return t;
    }
    return nullptr;
}

void PolyPicture::MarkAllTrianglesAsDone() {
    for (Triangle* t : PictureTriangles)
        t->IsDone = true;
}

void PolyPicture::UpdateTrianglesVisibilityAndBounds() {
    if (shownRun_ > PictureTriangles.size())
        ForgetTakenRun();
    // A triangle with both flags counts twice, so the sum changes when it is taken and again when
    // it is done. One finished and one just taken give 1 + 2 = 3; finishing the second gives 4 and
    // refreshes the framing again.
    int done = static_cast<int>(shownRun_);
    int taken = static_cast<int>(shownRun_);
    bool leading = true;
    for (size_t i = shownRun_; i < PictureTriangles.size(); ++i) {
        Triangle* t = PictureTriangles[i];
        if (t->IsDone) {
            ++done;
            if (t->GO && !t->GO->activeSelf())
                t->GO->SetActive(true);
        }
        if (t->IsInProgress)
            ++taken;
        leading = leading && t->IsDone && t->IsInProgress;
        if (leading)
            shownRun_ = i + 1;
    }
    if (done + taken != _visibleTriangles) {
        _visibleTriangles = done + taken;
        updateVisibleTrianglesCenterAndBounds();
    }
}

void PolyPicture::AddToFraming(FramingSums& sums, const Triangle& t) {
    engine::Bounds m = t.mesh->bounds();
    // Moves the mesh bounds into picture space by position alone; the object's rotation and scale
    // are not applied.
    if (t.GO)
        m.center += t.GO->localPosition();
    // The first triangle replaces the empty box instead of joining it, which keeps the empty box's
    // own centre out of the framing.
    if (sums.box.size().Magnitude() < kEmptyBoxSize) {
        sums.box = m;
    } else {
        sums.box.Encapsulate(m.min());
        sums.box.Encapsulate(m.max());
    }
    sums.centreSum += t.Center;
    ++sums.count;
}

void PolyPicture::updateVisibleTrianglesCenterAndBounds() {
    // The taken triangles keep their shape and place while the picture is drawn, so the sums
    // over the leading taken ones carry over from the last time and only the rest is added,
    // in the same order as ever. Leaving triangles move: nothing is kept while they fly.
    if (framedRun_ > PictureTriangles.size())
        ForgetTakenRun();
    FramingSums sums = framedSums_;
    bool leading = !_sellAnimationRunning;
    for (size_t i = framedRun_; i < PictureTriangles.size(); ++i) {
        const Triangle* t = PictureTriangles[i];
        if (!t->IsInProgress && !t->IsDone) {
            // Taken triangles after this gap still count in the local sums but are not cached,
            // since the free one would be missing from the cache once it is taken.
            leading = false;
            continue;
        }
        AddToFraming(sums, *t);
        if (leading) {
            framedRun_ = i + 1;
            framedSums_ = sums;
        }
    }
    const Vec3 centreSum = sums.centreSum;
    engine::Bounds box = sums.box;
    const int count = sums.count;
    Vec3 centre = count > 0 ? centreSum / static_cast<float>(count) : Vec3::Zero();
    centre.z = 0.0f;
    // Once every triangle is taken, the framing switches to the whole picture: the origin and a
    // cube with sides of Width. A picture without triangles also comes here, as 0 equals 0.
    if (count == static_cast<int>(PictureTriangles.size())) {
        centre = Vec3::Zero();
        box = engine::Bounds(Vec3::Zero(), Vec3(Width, Width, Width));
    }
    // The centre is published in world space, while the box stays in picture space.
    VisibleTrianglesCenter = node()->TransformPoint(centre);
    VisibleTrianglesBounds = box;
    const Vec3 size = box.size();
    VisibleTrianglesMaxWidth = std::max({size.x, size.y, size.z});
    const int screenWidth = engine::Graphics::screenWidth();
    const int screenHeight = engine::Graphics::screenHeight();
    if (screenWidth > 0) {
        const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
        // A ratio of 2.0 widens the framing by 2.0 / 1.7777778 = 1.125.
        if (ratio > kTallScreenRatio)
            VisibleTrianglesMaxWidth *= ratio / kReferenceRatio;
    }
}

void PolyPicture::PlacePenRandomly(engine::Node* pen) const {
    auto& random = engine::Random::Global();
    const float r1 = random.Range(0.0f, 1.0f);
    const float r2 = random.Range(0.0f, 1.0f);
    // With Width 100 and Height 60, x falls between 0 and 50 and y between 0 and 30.
    pen->SetLocalPosition(Vec3(Width * r1 * 0.5f, Height * r2 * 0.5f, 0.0f));
}

void PolyPicture::AddNewPensIfNeeded() {
    const int wanted = static_cast<int>(Upgrades::Instance().Pens.getCurrentValue());
    // Pens are only ever added here; a lower wanted count leaves the existing ones.
    if (static_cast<int>(_allPens.size()) >= wanted || !penTemplate)
        return;
    const PenDecorator* current = Decorators::Instance().CurrentPen();
    while (static_cast<int>(_allPens.size()) < wanted) {
        engine::Node* pen =
            world().Instantiate(*penTemplate, Vec3::Zero(), Quat::Identity(), nullptr);
        pen->SetName("Pen");
        // Start deactivated the template, so the copy is switched on here.
        pen->SetActive(true);
        // The pen joins the picture unturned, so its local placement is in picture space.
        const Quat rotation = node()->localRotation();
        node()->SetLocalRotation(Quat::Identity());
        pen->SetParent(node(), true);
        PlacePenRandomly(pen);
        pen->SetLocalRotation(Quat::Identity());
        // SetPenType reaches only pens that already exist, so a new pen takes the current type
        // here.
        if (current)
            if (Pen* p = pen->GetComponent<Pen>())
                p->SetPenType(current->IconName);
        node()->SetLocalRotation(rotation);
        _allPens.push_back(pen);
    }
}

void PolyPicture::SetPenType(const PenDecorator& pen) {
    for (engine::Node* penNode : _allPens)
        if (Pen* p = penNode->GetComponent<Pen>())
            p->SetPenType(pen.IconName);
}

void PolyPicture::SetNewMaterialToAllTriangles(const engine::MaterialPtr& newMaterial) {
    batch_.Attach(*node(), newMaterial);
}

void PolyPicture::SyncBatch() {
    if (!batch_.attached())
        batch_.Attach(*node(), material);
    // The picture's triangles are the first entries of the pool, so a count is enough to pick them
    // out. Passing pool order also means that sorting or reversing PictureTriangles does not
    // reorder what the batch receives.
    const size_t count = std::min(PictureTriangles.size(), TrianglesPool.size());
    batch_.Sync(std::span<const std::unique_ptr<Triangle>>(TrianglesPool.data(), count));
}

float PolyPicture::getProgress() const {
    if (PictureTriangles.empty())
        return 0.0f;
    if (finishedRun_ > PictureTriangles.size())
        finishedRun_ = 0;
    // Each finished triangle counts as 1. With two finished, one at 0.5 and one untouched, the
    // result is 2.5 / 4 = 0.625.
    float sum = static_cast<float>(finishedRun_);
    bool leading = true;
    for (size_t i = finishedRun_; i < PictureTriangles.size(); ++i) {
        const Triangle* t = PictureTriangles[i];
        sum += t->Progress;
        leading = leading && t->IsDone && t->Progress == 1.0f;
        if (leading)
            finishedRun_ = i + 1;
    }
    return sum / static_cast<float>(PictureTriangles.size());
}

float PolyPicture::getAllPolygonsArea() const {
    float area = 0.0f;
    for (const Triangle* t : PictureTriangles)
        area += t->Area;
    return area;
}

int PolyPicture::getAllPolygonsCount() const {
    return static_cast<int>(PictureTriangles.size());
}

float PolyPicture::EstimateFillTime(float pens, float penWidth, float penSpeed) const {
    float seconds = 0.0f;
    for (const Triangle* t : PictureTriangles)
        seconds += t->EstimateFillTime(penWidth, penSpeed);
    // The sum is the time one pen would need, shared evenly: 120 seconds over 3 pens gives 40. The
    // pen count must not be zero.
    return seconds / pens;
}

void PolyPicture::debugOnlyFinish() {
    for (Triangle* t : PictureTriangles) {
        // Full progress lets the next UpdatePicture in draw mode detect completion; setting both
        // flags makes the visibility count and the framing treat the triangle as drawn.
        t->Progress = 1.0f;
        t->IsDone = true;
        t->IsInProgress = true;
    }
    StopAllPens();
}

float PolyPicture::GetMostPopularPictureColorHue() const {
    std::vector<engine::Color> colors;
    colors.reserve(PictureTriangles.size());
    for (const Triangle* t : PictureTriangles)
        colors.push_back(t->Color);
    return ColorHues::MostPopularHue(colors);
}

void PolyPicture::LateUpdate() {
    UpdatePicture();
    // The merged mesh is only for drawing: a world that draws nothing leaves it, and the first
    // drawn frame rewrites every triangle that changed meanwhile.
    if (world().drawing())
        SyncBatch();
}

void PolyPicture::UpdatePicture() {
    // Runs in every mode, because this is also what shows the triangles that a viewing mode marked
    // as done.
    UpdateTrianglesVisibilityAndBounds();
    if (drawMode == Mode::ViewMode) {
        // One degree per frame, as the viewing turntable always did.
        node()->Rotate(Vec3(0.0f, 1.0f, 0.0f), engine::Space::Self);
        return;
    }
    if (drawMode == Mode::SaveIconMode)
        return;
    AddNewPensIfNeeded();
    // Stays above the Completed check, since the sale animation must keep running on a finished
    // picture.
    UpdateSellAnimationIfNeeded();
    if (Completed)
        return;
    // Because of the return above, this changes to true once per load, and the sell screen opens
    // once. The frame that completes the picture still adds its time to DrawTime.
    Completed = getProgress() >= 1.0f;
    if (!DrawingContext::Current().DoNotDraw())
        DrawTime += engine::Time::deltaTime();
    if (Completed) {
        DrawingContext::Current().OpenSellScreen(*this);
        Log::Info("completed in {0} sec", DrawTime);
    }
}

}  // namespace facet
