package eightbooks.testhost;

import java.lang.ref.WeakReference;

/** Replies to the game through the player's native method, from this thread or from several. */
public final class Replies {
    private static Thread[] threads = new Thread[0];
    private static volatile int refused;
    private static WeakReference<Object> watched = new WeakReference<>(null);

    private Replies() {}

    public static boolean send(String object, String handler, String text) {
        return TestPlayer.replyToGame(object, handler, text);
    }

    /** Starts count threads; thread t sends perThread replies with the texts "t:0", "t:1", ... */
    public static void start(int count, int perThread, String object, String handler) {
        refused = 0;
        threads = new Thread[count];
        for (int t = 0; t < count; t++) {
            final int id = t;
            threads[t] = new Thread(() -> {
                for (int i = 0; i < perThread; i++) {
                    if (!TestPlayer.replyToGame(object, handler, id + ":" + i)) {
                        synchronized (Replies.class) {
                            refused++;
                        }
                    }
                }
            });
            threads[t].start();
        }
    }

    public static boolean running() {
        for (Thread t : threads) {
            if (t.isAlive()) return true;
        }
        return false;
    }

    /** Waits for the threads and says how many replies the game refused. */
    public static int join() throws InterruptedException {
        for (Thread t : threads) t.join();
        return refused;
    }

    public static void watch(Object object) {
        watched = new WeakReference<>(object);
    }

    /** Whether the watched object could be collected, that is, nothing holds it any more. */
    public static boolean collected() {
        for (int i = 0; i < 5 && watched.get() != null; i++) System.gc();
        return watched.get() == null;
    }
}
