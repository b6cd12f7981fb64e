#pragma once
// OwnShapeIds.h: the shape type ids of the own shape classes. Stored in every shape and mapped
// back to classes by the models' factories, so the numbers never change.

inline constexpr int VE_TYPE_EXT_METER = 803;    ///< CExtMeterShape
inline constexpr int VE_TYPE_EXT_ELLIPSE = 804;  ///< CExtEllipseShape, the blinking lamp
