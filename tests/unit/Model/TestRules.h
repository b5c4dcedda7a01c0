#pragma once

// A small catalogue for the model's tests: goods over a wide range of prices, one of them
// contraband, one never put on the market.

#include "Model/Ruleset.h"

#include <string>

inline Model::Ruleset TestRules()
{
    struct Row {
        int32_t id;
        const char* name;
        int32_t price;
        int32_t addPrice;
        bool inPlay;
        bool illegal;
    };
    const Row rows[] = {
        {1, "贴膜", 10, 25, true, false},     {2, "零食", 35, 60, true, false},
        {3, "耳机", 120, 240, true, false},   {4, "护肤", 300, 500, true, false},
        {5, "假包", 500, 1000, true, true},   {6, "电动车", 1200, 1800, true, false},
        {7, "主机", 2500, 3500, true, false}, {8, "门票", 600, 1400, false, false}};
    Model::Ruleset rules;
    // The classic economy as the shipped global table sets it.
    rules.StartMoney = 2000;
    rules.StartDebt = 5000;
    rules.FullHP = 100;
    rules.StartReputation = 100;
    rules.StartMoneyRate = 2.0f;
    rules.StartDebtRate = 10.0f;
    rules.StartScoreMult = 1.0f;
    rules.DayMax = 40;
    rules.CargoNumMax = 100;
    rules.RentStep = 10;
    rules.RentFreeRoom = 90;
    rules.CargoPriceMult = 1000;
    rules.HospitalPriceMult = 3500;
    rules.IllegalCost = 10;
    for (const Row& row : rows) {
        Model::Good good;
        good.Id = row.id;
        good.Name = row.name;
        good.BasePrice = row.price;
        good.AddPrice = row.addPrice;
        good.IsIllegal = row.illegal;
        rules.Catalogue.push_back(good);
        rules.InPlay.push_back(row.inPlay);
    }
    return rules;
}
