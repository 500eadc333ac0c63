#pragma once

#include <string>

#include "ui/vista/UIBranchNode.h"

namespace Qv::RDCenter::Vista {

/// A named plane of the window tree ("Bottom", "Normal", "Top", "Tutorial", "Tip") holding a stack of windows.
class UILayer : public UIBranchNode {
public:
    bool _overrideSorting = true;
    /// Layers that share a sorting layer id follow each other's sorting orders.
    int _sortLayerID = 0;
    /// The layer's depth: its local z.
    float _planeDistance = 0;
    ENGINE_DERIVED_FIELDS(Component, _overrideSorting, _sortLayerID, _planeDistance, _sortOrderBase)

    std::string GetFixName() const override { return GetNode().Name(); }
    std::string ToString() const;
    void Init() override;
    /// Pools the inactive windows and views placed under the layer, from the last child to the first.
    void RecycleChildrenInstances();

    bool overrideSorting() const { return _overrideSorting; }
    void setOverrideSorting(bool value);
    int sortLayerID() const { return _sortLayerID; }
    void setSortLayerID(int id);
    float planeDistance() const { return _planeDistance; }
    void setPlaneDistance(float value);

    virtual void onSortLayerIDChanged(int id);
    virtual void onPlaneDistanceChanged(float value);
};

}  // namespace Qv::RDCenter::Vista
