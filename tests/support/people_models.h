// The people writer's models bound in place, as the scene handler binds loaded ones, for the model
// actor tests and benchmarks (the model module must be started). Header only.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/model.h"
#include "tests/support/scene_fixture.h"
#include "tools/game/peoplewriter.h"

struct BOUND_PEOPLE_MODEL {
  std::vector<uint8_t> storage, graphics;
  MODEL_INSTANCE* model = nullptr;
  int32_t bound = 0;
  explicit BOUND_PEOPLE_MODEL(const PEOPLE_MODEL& m)
  {
    std::vector<uint8_t> main;
    Scene_Write(PeopleWriter_Scene(m), &main, &graphics);
    model = Scene_Place(&storage, main);
    bound = Model_BindChecked(model, static_cast<uint32_t>(main.size()), graphics.empty() ? nullptr : graphics.data(),
                              static_cast<uint32_t>(graphics.size()));
  }
  ~BOUND_PEOPLE_MODEL() { Model_Unbind(model, graphics.empty() ? nullptr : graphics.data()); }
  BOUND_PEOPLE_MODEL(const BOUND_PEOPLE_MODEL&) = delete;
  BOUND_PEOPLE_MODEL& operator=(const BOUND_PEOPLE_MODEL&) = delete;
};

// One of the global models by name hash (an empty one when none has it).
inline PEOPLE_MODEL PeopleModel_Find(NAME_HASH name)
{
  for (const PEOPLE_ENTRY& e : PeopleWriter_GlobalModels())
    if (e.name == name) return e.model;
  return PEOPLE_MODEL{};
}
