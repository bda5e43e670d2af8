#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Text;
}
namespace General {
class DataContainer;
}

namespace Ui {

// The interface's money label. It refreshes a moment after every money change, so it
// shows the amount after the wallet has applied it, whichever of the two heard it first.
class GeneralCanvas : public engine::Component {
public:
    engine::Text* moneyText = nullptr;   // authored
    General::DataContainer* dataContainer = nullptr;

    // Refreshes the label from the wallet shortly; the amount passed is not used.
    void SetMoneyText(int a);
    // The short money form: the plain number up to 1000, above it thousands with two
    // decimals and "K" (1000 -> "1000", 1001 -> "1.00K", 999999 -> "1000.00K").
    static std::string ReturnCurrencyFormat(int amount);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Task RefreshMoneyText();
};

}  // namespace Ui
