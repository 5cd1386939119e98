package eightbooks.testhost;

/** A player class without the native reply method: commands work, replies cannot. */
public final class SilentPlayer {
    public static Object currentActivity;

    private SilentPlayer() {}
}
