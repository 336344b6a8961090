#include "driving/MeasuredSpeed.h"

namespace driving {

float MeasuredSpeed::Sample(engine::Vec3 position, float deltaTime) {
    if (hasLast_ && deltaTime > 0) speed_ = engine::Vec3::Distance(position, last_) / deltaTime;
    if (!hasLast_ || deltaTime > 0) last_ = position;
    hasLast_ = true;
    return speed_;
}

}  // namespace driving
