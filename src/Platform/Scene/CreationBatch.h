#pragma once
// CreationBatch: while one is alive, creation hooks (Awake, and the OnEnable that follows) of
// newly active behaviours are held back; when the outermost batch ends they run, ordered by
// ExecutionOrder() and then by the order the behaviours became active. A scene loader builds a
// whole scene inside a batch so every object exists before any creation hook runs, and a
// bootstrapper with a lower ExecutionOrder() wakes first. Start calls come later, in the loop.
namespace Platform {

class CreationBatch {
public:
    CreationBatch();
    ~CreationBatch();
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

    static bool IsOpen();
    // aHandler runs each time the outermost batch ends, before its creation hooks (the physics
    // world adds the colliders built in the batch there). Registered once per context; a
    // handler given again is kept once.
    static void AddEndHandler(void (*aHandler)());
};

} // namespace Platform
