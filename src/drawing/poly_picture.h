#pragma once
// The one picture of the scene: loads a catalogue entry into pooled triangles, hands triangles
// to the pens in file order, adds pens when the pen-count upgrade rises, shows each triangle
// once drawn, keeps the framing data the camera follows, measures the drawing time and detects
// completion (once per load), upon which it opens the sell screen. In the viewing modes it
// shows the picture finished instead. It also runs the completion and sale animations.
//
// The pool of triangles only grows: a load reuses the first pooled triangles and creates
// objects only for a picture larger than any before. Pool objects are children of the picture.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/draw_order.h"
#include "catalogue/picture_def.h"
#include "drawing/color_modifiers.h"
#include "drawing/picture_batch.h"
#include "drawing/picture_file_2_triangles.h"
#include "drawing/viewport_test.h"
#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/vec3.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "picture/picture_file.h"
#include "picture/triangle.h"

namespace facet {

class PenDecorator;

class PolyPicture : public engine::Component {
  public:
    enum class Mode { DrawMode = 0, ViewMode = 1, SaveIconMode = 2 };
    using DrawOrder = facet::DrawOrder;
    using PictureLoaded = std::function<void(PolyPicture& pic)>;
    using StartSellAnimationFinihedDelegate = std::function<void()>;

    static constexpr size_t kInitialPoolCapacity = 5000;

    PolyPicture();
    // A picture is a scene singleton that owns its pool; it is never copied or cloned.
    PolyPicture(const PolyPicture&) = delete;

    // Raised at the end of every load.
    std::vector<PictureLoaded> OnLoaded;
    PictureFile2Triangles::ModelType LoadedModelType =
        PictureFile2Triangles::ModelType::EachTriangleAsOneBoldTriangle;
    PictureFile2Triangles::ModelType ForceModelType = PictureFile2Triangles::ModelType::NotSet;
    Mode drawMode = Mode::DrawMode;
    engine::MaterialPtr material;  // every triangle and pen stroke draws with it
    engine::Node* penTemplate = nullptr;
    std::vector<std::unique_ptr<Triangle>> TrianglesPool;
    std::vector<Triangle*> PictureTriangles;  // drawing order
    engine::Vec3 VisibleTrianglesCenter;
    engine::Bounds VisibleTrianglesBounds;
    float VisibleTrianglesMaxWidth = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    const PictureDef* PicDef = nullptr;  // the catalogue keeps its entries for the whole run
    engine::Color BgColor;
    bool Completed = false;
    bool CompletedAndRotated = false;  // cleared by every load; nothing sets it
    std::string PicName;
    float DrawTime = 0.0f;
    bool ProgressiveZ = false;
    float ProgressiveZ_K = 2.0f;
    float MostPopularHue = -1.0f;
    // Emptied by every load; nothing adds to it.
    std::vector<std::shared_ptr<IColorModifier>> ColorModifiers;

    // Loads the picture of `picDefinition` (the packaged resource, or the authoring text file
    // under the development switch) and builds it. A picture file that cannot be read throws
    // PictureFileError after the old picture was cleared: the picture then stays empty.
    void InitWithPictureDef(const PictureDef& picDefinition, Mode mode);
    // The same load from a record already read (tools, tests).
    void InitWithPictureFile(const PictureDef& picDefinition, Mode mode, PictureFile file);
    // Stops the pens and empties the picture; the pens stay.
    void Clear();

    void ChooseModelType();
    void ChooseDrawOrder();
    DrawOrder drawOrder() const { return _drawOrder; }
    Triangle* createStubTriangle();
    // The pool entry at index PictureTriangles.size(), created when the pool is that short.
    Triangle* GetUnusedTriangleFromPool();
    void AddNewTriangleToPicture(Triangle* t);
    // The first triangle neither done nor taken, in drawing order; null when none is free.
    Triangle* GetNextTriangleToDraw(engine::Vec3 penPos);
    void MarkAllTrianglesAsDone();
    void UpdateTrianglesVisibilityAndBounds();
    void updateVisibleTrianglesCenterAndBounds();
    void AddNewPensIfNeeded();
    void SetPenType(const PenDecorator& pen);
    // The material the triangles draw with (the pens keep `material`).
    void SetNewMaterialToAllTriangles(const engine::MaterialPtr& newMaterial);
    // The picture's triangles as one merged mesh; brought up to date at the end of LateUpdate.
    const PictureBatch& batch() const { return batch_; }
    void SyncBatch();
    // Mean progress of the current triangles; 0 for a picture without triangles, which
    // therefore never counts as finished.
    float getProgress() const;
    float getAllPolygonsArea() const;
    int getAllPolygonsCount() const;
    float EstimateFillTime(float pens, float penWidth, float penSpeed) const;
    void debugOnlyFinish();
    float GetMostPopularPictureColorHue() const;

    // The completion animation: a diagonal sweep that fades each triangle's texture layer out
    // over `oneTriagleDuration`, the starts spread over `duration`. Start it on this component.
    engine::Routine CompleteAnimation(float duration, float oneTriagleDuration);
    // Throws the triangles off the picture one after another; `onFinish` runs once the last
    // one has left the screen.
    void StartSellAnimation(StartSellAnimationFinihedDelegate onFinish);
    void UpdateSellAnimationIfNeeded();
    bool sellAnimationRunning() const { return _sellAnimationRunning; }

    const std::vector<std::vector<Triangle*>>& layers() const { return _layers; }
    const std::vector<engine::Node*>& allPens() const { return _allPens; }
    // How many triangles the last load had to add to the pool.
    size_t lastAddedTriangles() const { return lastAdded_; }

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    // Steps of a load before and after the picture file is read.
    void BeginLoad(const PictureDef& picDefinition, Mode mode);
    void FinishLoad(PictureFile file);
    PictureFile ReadPictureFile(const PictureDef& def) const;
    void PlacePenRandomly(engine::Node* pen) const;
    void StopAllPens();
    // The frame's work of LateUpdate before the merged mesh is synced.
    void UpdatePicture();
    // Forgets what the picture knows about its leading taken triangles: the triangles were
    // emptied, reordered or moved.
    void ForgetTakenRun();

    // What the framing adds up over the taken triangles, in drawing order.
    struct FramingSums {
        engine::Vec3 centreSum;
        engine::Bounds box;
        int count = 0;
    };
    static void AddToFraming(FramingSums& sums, const Triangle& t);

    DrawOrder _drawOrder = DrawOrder::FileOrder;
    PictureFile2Triangles _pictureFileToModelConverter;
    std::vector<std::vector<Triangle*>> _layers;
    std::vector<engine::Node*> _allPens;
    int _visibleTriangles = 0;
    // A taken triangle stays taken (and a done one done) until the next load, so the leading
    // run of such triangles is only looked at once. Pens take the first free triangle, so in
    // play the run is everything drawn so far. Below takenRun_: done or taken, where a pen's
    // search starts.
    size_t takenRun_ = 0;
    // Below shownRun_: done, taken and shown; the frame's count of drawn triangles skips them.
    size_t shownRun_ = 0;
    // Below finishedRun_: done at full progress, so never drawn again until the next load; the
    // progress asked every frame adds them up as their count, which is what adding their ones
    // gives, to the bit.
    mutable size_t finishedRun_ = 0;
    // The framing's sums over the first framedRun_ triangles, all taken.
    size_t framedRun_ = 0;
    FramingSums framedSums_;
    bool _sellAnimationRunning = false;
    StartSellAnimationFinihedDelegate _sellAnimationFinished;
    AddSaturation addSaturation_{0.1f};  // kept with the picture; nothing applies it
    size_t lastAdded_ = 0;
    PictureBatch batch_;
    // Where the leaving triangles are on the screen, for every triangle of every frame of the sale.
    ViewportTest viewport_;
};

}  // namespace facet
