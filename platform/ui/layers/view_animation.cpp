/*
 * Turns property changes made inside a block into animations of the layers concerned. run settles
 * the timing, installs a BlockRecorder while the block executes and hands what it collected to
 * commit, which adds one ViewPropertyAnimation for each property whose value really differs. The
 * animations of a block share one BlockCompletion, which counts them down and reports once. The
 * switches and the stack of open blocks are unguarded globals, so blocks have to be opened from
 * one thread.
 */
#include "platform/ui/layers/view_animation.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/layers/animation.h"
#include "platform/ui/layers/animation_driver.h"
#include "platform/ui/layers/animation_values.h"
#include "platform/ui/layers/layer.h"

namespace ui {
namespace {

bool animationsEnabled = true;
// A count rather than a flag, so that leaving an inner performWithoutAnimation does not switch
// animation back on while an outer one is still running.
int withoutAnimationDepth = 0;

// How the change is paced: a Bézier curve or a spring.
struct Pace {
  TimingFunction curve;
  std::optional<SpringTiming> spring;

  double valueAt(double t) const { return spring ? spring->valueAt(t) : curve.valueAt(t); }
};

struct BlockSettings {
  double duration;
  double delay;
  Pace pace;
  bool repeat;
  bool autoreverse;
  bool fromCurrentState;
};

TimingFunction curveOf(AnimationOptions options) {
  // The curve is a two-bit number in bits 16 and 17: CurveEaseOut is 2u << 16 and arrives here as
  // 2. None leaves it at 0, the same as CurveEaseInOut, and takes the default branch.
  switch ((static_cast<unsigned>(options) >> 16) & 3u) {
    case 1:
      return TimingFunction::easeIn();
    case 2:
      return TimingFunction::easeOut();
    case 3:
      return TimingFunction::linear();
    default:
      return TimingFunction::easeInEaseOut();
  }
}

// The completion of one animation block, run when the last of its animations has stopped.
class BlockCompletion {
 public:
  explicit BlockCompletion(AnimationCompletion completion) : completion_(std::move(completion)) {}
  void add() { ++pending_; }
  void stopped(bool finished) {
    finished_ = finished_ && finished;
    // Emptying completion_ before the call keeps it from running twice and frees what it captured
    // once it returns.
    if (--pending_ == 0 && completion_) std::exchange(completion_, nullptr)(finished_);
  }

 private:
  AnimationCompletion completion_;
  int pending_ = 0;
  bool finished_ = true;
};

class ViewPropertyAnimation final : public TimedAnimation {
 public:
  ViewPropertyAnimation(LayerProperty property, LayerValue from, LayerValue to, Pace pace)
      : property_(property), from_(std::move(from)), to_(std::move(to)), pace_(std::move(pace)) {}

  void apply(LayerState& state, double fraction) const override {
    state.setValue(property_, interpolate(from_, to_, fraction));
  }

 protected:
  double pace(double t) const override { return pace_.valueAt(t); }

 private:
  LayerProperty property_;
  LayerValue from_;
  LayerValue to_;
  Pace pace_;
};

// Collects the model changes of one animation block: per layer and property the value before
// the first change and the value after the last.
class BlockRecorder final : public AnimationRecorder {
 public:
  struct Change {
    // Only compared for identity; commit reaches the layer through weakLayer, since the block may
    // have destroyed it.
    Layer* layer;
    std::weak_ptr<Layer> weakLayer;
    LayerProperty property;
    LayerValue from;
    LayerValue to;
  };

  explicit BlockRecorder(const BlockSettings& settings) : settings_(settings) {}

  const BlockSettings& settings() const { return settings_; }
  const std::vector<Change>& changes() const { return changes_; }

  void record(Layer& layer, LayerProperty property, const LayerValue& from,
              const LayerValue& to) override {
    // A property set twice in one block keeps its first start value: alpha going 1, 0.5, 0 becomes
    // one change from 1 to 0.
    for (Change& change : changes_) {
      if (change.layer == &layer && change.property == property) {
        change.to = to;
        return;
      }
    }
    LayerValue start = from;
    // The model may already hold the target of an animation still running, so the start is taken
    // from what is presented at this moment.
    if (settings_.fromCurrentState) {
      start = AnimationDriver::shared().presentationAt(layer, rt::mediaTime()).value(property);
    }
    changes_.push_back({&layer, layer.weak_from_this(), property, std::move(start), to});
  }

 private:
  BlockSettings settings_;
  std::vector<Change> changes_;
};

// The blocks being run, innermost last: a nested block inherits from the one around it.
std::vector<const BlockRecorder*>& openBlocks() {
  static std::vector<const BlockRecorder*> blocks;
  return blocks;
}

void finishLater(AnimationCompletion completion) {
  if (completion) rt::dispatch::main([completion = std::move(completion)] { completion(true); });
}

void commit(const BlockRecorder& recorder, AnimationCompletion completion) {
  const BlockSettings& settings = recorder.settings();
  auto block = std::make_shared<BlockCompletion>(std::move(completion));
  block->add();  // held until every animation is added, so that none can finish the block early
  const double now = rt::mediaTime();
  for (const auto& change : recorder.changes()) {
    auto layer = change.weakLayer.lock();
    // A value that ends where it began, such as 1, 0, 1, gets no animation and does not hold up
    // the completion.
    if (!layer || change.from == change.to) continue;
    auto animation = std::make_shared<ViewPropertyAnimation>(change.property, change.from,
                                                             change.to, settings.pace);
    animation->setDuration(settings.duration);
    // The model holds the new value already, so the backwards fill is what keeps the old one on
    // screen until the begin time.
    if (settings.delay > 0) {
      animation->setBeginTime(now + settings.delay);
      animation->setFillMode(FillMode::Backwards);
    }
    if (settings.repeat) animation->setRepeatCount(std::numeric_limits<double>::infinity());
    animation->setAutoreverses(settings.autoreverse);
    block->add();
    animation->setDidStop([block](bool finished) { block->stopped(finished); });
    layer->addAnimation(keyPathName(change.property), animation);
  }
  // The block's own hold: with nothing animated the completion still runs, on the next pass.
  rt::dispatch::main([block] { block->stopped(true); });
}

void run(double duration, double delay, AnimationOptions options,
         std::optional<SpringTiming> spring, const AnimationBlock& animations,
         AnimationCompletion completion) {
  const BlockRecorder* outer = openBlocks().empty() ? nullptr : openBlocks().back();
  BlockSettings settings{duration,
                         std::isfinite(delay) && delay > 0 ? delay : 0,
                         Pace{curveOf(options), std::move(spring)},
                         hasOption(options, AnimationOptions::Repeat),
                         hasOption(options, AnimationOptions::Autoreverse),
                         hasOption(options, AnimationOptions::BeginFromCurrentState)};
  // Only duration and pace are inherited; delay, repeat and autoreverse stay the inner block's
  // own. Inside a block of 0.3 s, animate(1.0, ...) runs for 0.3 s, and an inner spring gives way
  // to the outer pace unless OverrideInheritedCurve is set.
  if (outer) {
    if (!hasOption(options, AnimationOptions::OverrideInheritedDuration)) {
      settings.duration = outer->settings().duration;
    }
    if (!hasOption(options, AnimationOptions::OverrideInheritedCurve)) {
      settings.pace = outer->settings().pace;
    }
  }
  // Tested after inheritance, so a nested block with duration 0 still animates with the outer
  // duration unless it overrides it. An infinite or NaN duration counts as not animated.
  const bool animated = animationsEnabled && withoutAnimationDepth == 0 &&
                        std::isfinite(settings.duration) && settings.duration > 0;
  if (!animated) {
    {
      // Keeps these changes away from the recorder of an enclosing block, which would otherwise
      // animate them.
      AnimationTransaction::DisableScope noAnimation;
      if (animations) animations();
    }
    finishLater(std::move(completion));
    return;
  }
  BlockRecorder recorder(settings);
  // The previous recorder is put back afterwards, so that changes following a nested block go to
  // the outer one again.
  AnimationRecorder* previous = AnimationTransaction::setCurrent(&recorder);
  openBlocks().push_back(&recorder);
  if (animations) animations();
  openBlocks().pop_back();
  AnimationTransaction::setCurrent(previous);
  commit(recorder, std::move(completion));
}

}  // namespace

void animate(double duration, const AnimationBlock& animations, AnimationCompletion completion) {
  run(duration, 0, AnimationOptions::None, std::nullopt, animations, std::move(completion));
}

void animate(double duration, double delay, AnimationOptions options,
             const AnimationBlock& animations, AnimationCompletion completion) {
  run(duration, delay, options, std::nullopt, animations, std::move(completion));
}

void animateSpring(double duration, double delay, double dampingRatio, double initialVelocity,
                   AnimationOptions options, const AnimationBlock& animations,
                   AnimationCompletion completion) {
  run(duration, delay, options, SpringTiming(duration, dampingRatio, initialVelocity), animations,
      std::move(completion));
}

void performWithoutAnimation(const AnimationBlock& changes) {
  AnimationTransaction::DisableScope noAnimation;
  // The scope covers direct changes; the count makes animate calls nested in the block take the
  // immediate path too.
  ++withoutAnimationDepth;
  if (changes) changes();
  --withoutAnimationDepth;
}

bool areAnimationsEnabled() {
  return animationsEnabled;
}
void setAnimationsEnabled(bool enabled) {
  // Read when a block starts, so animations already running go on.
  animationsEnabled = enabled;
}

}  // namespace ui
