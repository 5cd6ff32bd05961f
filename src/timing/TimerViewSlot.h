/*
 * Passes what the session tells on to the timer window through two plain pointers, which Take sets
 * together and Leave clears together. The pointer is tested at the moment of the call, so a call
 * made before Take or after Leave is dropped, not queued, and a view that takes its place later is
 * not told what it missed.
 */
#pragma once

#include "timing/AdditionalDataPrompt.h"
#include "timing/TimerView.h"

// Where the core shows itself: the timer window, which is made over the core and so after it,
// takes its place here once, in its construction, and leaves it in its destruction. Until then
// what the session tells is shown nowhere, and no additional data is asked.
class TimerViewSlot final : public TimerView, public AdditionalDataPrompt {
public:
    // Keeps only the addresses, so both objects must live until Leave; a second Take replaces the
    // first pair.
    void Take(TimerView& view, AdditionalDataPrompt& extraData) {
        view_ = &view;
        extraData_ = &extraData;
    }
    // Must run before either object is gone: the methods below test for null only and cannot tell
    // a destroyed window from a live one.
    void Leave() {
        view_ = nullptr;
        extraData_ = nullptr;
    }

    void SetTimeInfo(const QString& text) override {
        if (view_ != nullptr) {
            view_->SetTimeInfo(text);
        }
    }
    void SetCostInfo(const QString& text) override {
        if (view_ != nullptr) {
            view_->SetCostInfo(text);
        }
    }
    void SetStartEnabled(bool enabled) override {
        if (view_ != nullptr) {
            view_->SetStartEnabled(enabled);
        }
    }
    void SetStopEnabled(bool enabled) override {
        if (view_ != nullptr) {
            view_->SetStopEnabled(enabled);
        }
    }
    void SetServiceIds(const QStringList& ids, int selected) override {
        if (view_ != nullptr) {
            view_->SetServiceIds(ids, selected);
        }
    }
    void SelectServiceId(int index) override {
        if (view_ != nullptr) {
            view_->SelectServiceId(index);
        }
    }
    void UpdateCommandStates() override {
        if (view_ != nullptr) {
            view_->UpdateCommandStates();
        }
    }
    // Without a view the answer is false, the same as for a hidden window.
    bool IsTimerVisible() const override { return view_ != nullptr && view_->IsTimerVisible(); }
    void CloseTimerWindow() override {
        if (view_ != nullptr) {
            view_->CloseTimerWindow();
        }
    }
    void SessionCostChanged(qint64 cost, qint64 seconds) override {
        if (view_ != nullptr) {
            view_->SessionCostChanged(cost, seconds);
        }
    }
    void SessionVolumeChanged(const SessionVolume& volume) override {
        if (view_ != nullptr) {
            view_->SessionVolumeChanged(volume);
        }
    }
    void SessionLogged(const QString& record) override {
        if (view_ != nullptr) {
            view_->SessionLogged(record);
        }
    }
    void ShowCarrierProblem(const QString& problem) override {
        if (view_ != nullptr) {
            view_->ShowCarrierProblem(problem);
        }
    }
    // Tests its own pointer, not the view's; with no prompt an empty string comes back at once and
    // nothing waits.
    QString AskAdditionalData() override {
        return extraData_ != nullptr ? extraData_->AskAdditionalData() : QString();
    }

private:
    // Neither object is owned here.
    TimerView* view_ = nullptr;
    AdditionalDataPrompt* extraData_ = nullptr;
};
