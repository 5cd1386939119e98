package eightbooks.testhost;

/** The player class of the test host: it holds the activity and carries the reply method. */
public final class TestPlayer {
    public static Object currentActivity;

    public static native boolean replyToGame(String object, String handler, String text);

    private TestPlayer() {}
}
