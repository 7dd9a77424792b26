#pragma once
// The hook through which the game scene's views follow the rule code. The rules change the board
// data first and then tell the listener what happened, in the order it happened; a view animates
// each call. Without a display no listener is set and the rules run on the data alone.
//
// Call order of one pour (from -> to), as driven by BoardRules::StartPour / StepPour:
//   OnMoveBall(from, to, true)            first ball, then OnOpenBall(from) if a hidden ball shows
//   OnMoveAdditionBall(from, to, false)   each further ball (0.1 s apart), no reveal
//   OnPourDropBack(from)                  the source's remaining lifted balls drop back
//   OnOpenBall(from)                      only if the exposed top ball was hidden
//   OnCheckBottleComplete(false)          completion recomputed, hint markers to be cleared
//   OnPourEnded(from, to, count)          start the completion check; 0.2 s later the target
//                                         view shows its completion if it changed
// Undo: OnReleaseSelection(), then OnMoveBall(to, from, true) per ball (with OnOpenBall(to) on
// reveals), then OnCheckBottleComplete(true). Extra bottle: OnAddBottle() after the bottle is on
// the board (play the sound, lay the board out again, rebind the views).
#include <cstdint>

class BoardListener {
public:
    virtual ~BoardListener() = default;

    virtual void OnMoveBall(int /*from*/, int /*to*/, bool /*isAnimate*/) {}
    virtual void OnMoveAdditionBall(int /*from*/, int /*to*/, bool /*isAnimate*/) {}
    virtual void OnOpenBall(int /*bottleIndex*/) {}
    virtual void OnPourDropBack(int /*from*/) {}
    virtual void OnPourEnded(int /*from*/, int /*to*/, int32_t /*count*/) {}
    virtual void OnCheckBottleComplete(bool /*isCloseEffect*/) {}
    virtual void OnReleaseSelection() {}
    virtual void OnAddBottle() {}
};
