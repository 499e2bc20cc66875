#pragma once
#include "game/data/AnimalData.h"

namespace game {

// The unopened boxes of one kind in one room, counted rather than stored one by one.
class BoxModel {
public:
    BoxModel() = default;
    explicit BoxModel(const AnimalData& data) : animalData(&data) {}

    void Init(const AnimalData& data) { animalData = &data; }
    void Add() { ++count; }
    void AddMission() { ++missionCount; }
    // Never below zero: a view that frees a box twice must not make the count lie.
    void Remove() {
        if (count > 0) --count;
    }
    void RemoveMission() {
        if (missionCount > 0) --missionCount;
    }

    const AnimalData* animalData = nullptr;

    // Saved fields.
    int count = 0;
    int missionCount = 0;
};

}  // namespace game
