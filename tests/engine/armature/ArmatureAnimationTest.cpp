/*
 * Steps an ArmatureAnimation by hand and checks in which frame its start, complete and loop events
 * arrive and what pose the bone has then. The tests get their armature from a small XML text
 * parsed by makeData, and no app or scene is involved: time moves only through advance, which adds
 * its events to the caller's list. Most tests go through stepFrames, which turns those events into
 * frame numbers to compare. The cases cover speed, looping, blending, pausing and very long steps.
 */
#include <gtest/gtest.h>

#include "engine/armature/ArmatureAnimation.h"

using namespace eng;

namespace {

// The keys give easy numbers: x grows by 10 per frame in "once" (300 over 30) and in "cycle" (200
// over 20), while "other" stays at 1000. An expected x thus tells the movement and its frame.
std::shared_ptr<const ArmatureData> makeData() {
    ArmatureFileData file;
    std::string error;
    bool ok = parseArmatureXml(R"(<armatures frameRate="60">
      <armature name="fx">
        <bone name="b" x="5"><display frame="f0.png"/><display frame="f1.png"/></bone>
        <movement name="once" duration="30">
          <track bone="b"><key frame="0" x="0"/><key frame="30" x="300" display="1"/></track>
        </movement>
        <movement name="cycle" duration="20" loop="true">
          <track bone="b"><key frame="0" x="0"/><key frame="20" x="200"/></track>
        </movement>
        <movement name="other" duration="10">
          <track bone="b"><key frame="0" x="1000"/></track>
        </movement>
      </armature></armatures>)",
                               file, error);
    EXPECT_TRUE(ok) << error;
    return file.armatures.at(0);
}

// Steps n frames of 1/60 s and answers the frame numbers (1-based) at which
// each event type arrived.
struct EventFrames {
    std::vector<int> starts, completes, loops;
};
// Numbering starts at 1 in each call, so after an earlier call the frames already stepped must be
// added to get the place in the movement.
EventFrames stepFrames(ArmatureAnimation& anim, int frames, float dt = 1.f / 60.f) {
    EventFrames run;
    for (int f = 1; f <= frames; ++f) {
        // A new list per step, so what it holds after advance belongs to frame f.
        std::vector<MovementEvent> events;
        anim.advance(dt, events);
        for (auto& e : events) {
            if (e.type == MovementEventType::START) run.starts.push_back(f);
            if (e.type == MovementEventType::COMPLETE) run.completes.push_back(f);
            if (e.type == MovementEventType::LOOP_COMPLETE) run.loops.push_back(f);
        }
    }
    return run;
}

}  // namespace

TEST(ArmatureAnimation, CompleteArrivesExactlyAfterTheDurationAtEachSpeed) {
    // 30 frames at 60 fps = 0.5 s: frame 30 at speed 1, 15 at speed 2,
    // 43 at speed 0.7 (0.714 s).
    struct Case {
        float speed;
        int expectedFrame;
    };
    // At speed 0.7 a step covers 0.7 frames: 42 steps reach 29.4 and the 43rd reaches 30.1, past
    // the end at 30.
    for (Case c : {Case{1.f, 30}, Case{2.f, 15}, Case{0.7f, 43}, Case{0.5f, 60}}) {
        ArmatureAnimation anim(makeData());
        anim.setSpeedScale(c.speed);
        ASSERT_TRUE(anim.play("once"));
        // Goes on past the slowest case, 60 frames, so a second COMPLETE would be caught as well.
        EventFrames run = stepFrames(anim, 100);
        EXPECT_EQ(run.starts, std::vector<int>{1}) << c.speed;
        EXPECT_EQ(run.completes, std::vector<int>{c.expectedFrame}) << c.speed;
        EXPECT_TRUE(run.loops.empty());
        EXPECT_TRUE(anim.isComplete());
        EXPECT_FALSE(anim.isPlaying());
        // Exactly the last key's x: the overshoot at speed 0.7 does not carry it further, and the
        // bone's own x of 5 is not added in.
        EXPECT_EQ(anim.getBonePose(0).x, 300.f);  // rests on its last pose
        EXPECT_EQ(anim.getBonePose(0).displayIndex, 1);
    }
}

TEST(ArmatureAnimation, UnevenFrameTimesStillEndOnTheDuration) {
    ArmatureAnimation anim(makeData());
    anim.play("once");
    // Shared by all the steps below; advance appends to it, so its size counts the events so far.
    std::vector<MovementEvent> events;
    // 0.1 + 0.2 + 0.15 = 0.45 s: not yet.
    for (float dt : {0.1f, 0.2f, 0.15f}) anim.advance(dt, events);
    EXPECT_EQ(events.size(), 1u);  // only START
    anim.advance(0.05f, events);   // 0.5 s, within float rounding
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, MovementEventType::COMPLETE);
    EXPECT_EQ(events[1].movementID, "once");
}

TEST(ArmatureAnimation, LoopingMovementReportsEachCycleAndNeverCompletes) {
    ArmatureAnimation anim(makeData());
    ASSERT_TRUE(anim.play("cycle"));
    EXPECT_TRUE(anim.isLooping());
    // Three cycles of 20 frames and 5 more, which leaves the movement at frame 5 with x at 50.
    EventFrames run = stepFrames(anim, 65);
    EXPECT_EQ(run.loops, (std::vector<int>{20, 40, 60}));
    EXPECT_TRUE(run.completes.empty());
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_EQ(anim.getLoopCount(), 3);
    EXPECT_NEAR(anim.getCurrentFrame(), 5.f, 1e-3);
    EXPECT_NEAR(anim.getBonePose(0).x, 50.f, 1e-2);

    // Speed 2 halves the cycle.
    ArmatureAnimation fast(makeData());
    fast.setSpeedScale(2.f);
    fast.play("cycle");
    EXPECT_EQ(stepFrames(fast, 30).loops, (std::vector<int>{10, 20, 30}));
}

TEST(ArmatureAnimation, LoopArgumentOverridesTheMovementsOwnSetting) {
    ArmatureAnimation anim(makeData());
    // The third argument decides about looping: 0 makes "cycle" end after its 20 frames although
    // its data says loop, and 1 below makes "once" repeat.
    anim.play("cycle", -1, 0);
    EventFrames run = stepFrames(anim, 30);
    EXPECT_EQ(run.completes, std::vector<int>{20});
    EXPECT_TRUE(run.loops.empty());

    // Playing again on the same animation starts from the beginning, so the loops fall on 30 and
    // 60 counted from here.
    anim.play("once", -1, 1);
    run = stepFrames(anim, 60);
    EXPECT_EQ(run.loops, (std::vector<int>{30, 60}));
    EXPECT_TRUE(run.completes.empty());
}

TEST(ArmatureAnimation, BlendStartsFromThePreviousPoseWithoutLengtheningTheMovement) {
    ArmatureAnimation anim(makeData());
    anim.play("other");
    // One step puts the bone at 1000, the pose the blend will start from.
    stepFrames(anim, 1);
    ASSERT_EQ(anim.getBonePose(0).x, 1000.f);
    anim.play("once", 10);  // blend over 10 frames
    // No time has passed since play, so the old pose still shows in full.
    EXPECT_EQ(anim.getBonePose(0).x, 1000.f);
    stepFrames(anim, 5);
    // Half-way through the blend: between 1000 and the movement's 50.
    EXPECT_NEAR(anim.getBonePose(0).x, (1000.f + 50.f) / 2.f, 0.5f);
    EventFrames run = stepFrames(anim, 5);
    EXPECT_NEAR(anim.getBonePose(0).x, 100.f, 0.5f);  // blend over: the movement's own pose
    run = stepFrames(anim, 40);
    // 5 and 5 frames during the blend plus these 20 make the movement's 30: the blend runs within
    // it, not before it.
    EXPECT_EQ(run.completes, std::vector<int>{20});  // 30 frames in all
}

TEST(ArmatureAnimation, PauseStopAndUnknownNames) {
    ArmatureAnimation anim(makeData());
    EXPECT_FALSE(anim.play("nope"));
    EXPECT_FALSE(anim.isPlaying());
    // The data has three movements, so index 3 is one past the last.
    EXPECT_FALSE(anim.playWithIndex(3));
    ASSERT_TRUE(anim.playWithIndex(0));
    EXPECT_EQ(anim.getCurrentMovementID(), "once");
    stepFrames(anim, 10);
    anim.pause();
    EventFrames run = stepFrames(anim, 100);
    EXPECT_TRUE(run.completes.empty());
    anim.resume();
    run = stepFrames(anim, 100);
    // 10 frames ran before the pause and 20 remain; the 100 steps made while paused do not count.
    EXPECT_EQ(run.completes, std::vector<int>{20});

    anim.play("once");
    // START is handed out by advance, not by play, so stopping before the first step means it is
    // never reported.
    anim.stop();
    run = stepFrames(anim, 100);
    EXPECT_TRUE(run.starts.empty());
    EXPECT_TRUE(run.completes.empty());

    // A negative speed becomes 0.
    anim.setSpeedScale(-3.f);
    EXPECT_EQ(anim.getSpeedScale(), 0.f);
}

TEST(ArmatureAnimation, HugeFrameTimeReportsABoundedNumberOfLoops) {
    ArmatureAnimation anim(makeData());
    anim.play("cycle");
    std::vector<MovementEvent> events;
    anim.advance(1000.f, events);  // 3000 cycles
    // Far fewer than the 3000 cycles passed, so one long step cannot flood the caller's list.
    EXPECT_LE(events.size(), 65u);
    // The position must still wrap into the cycle's 20 frames, whatever number of loops was
    // reported.
    EXPECT_GE(anim.getCurrentFrame(), 0.f);
    EXPECT_LT(anim.getCurrentFrame(), 20.f);
}
