// The greedy computer player: the play that scores most at once.
#pragma once

#include "domino/ai/computer_player.hpp"

namespace tessalo::domino {

class GreedyAIController final : public ComputerPlayer {};

}  // namespace tessalo::domino
