#include "engine/Engine.h"

#include <exception>
#include <iostream>

int main(int, char**)
{
    try
    {
        Orvane::Engine& engine = Orvane::Engine::Instance();
        engine.Start("Velm Tovrin");
        while (!Orvane::Engine::GetGameStateManager().HasGameEnded())
            engine.Update();
        engine.Shutdown();
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "Exception Thrown : " << e.what() << "\n";
        return -1;
    }
}
